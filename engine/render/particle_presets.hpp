#pragma once
// Starting points for the game's effects; authored templates may adjust any field afterwards.
namespace ab {

class ParticleSystem;

void makeSmoke(ParticleSystem& ps);      // grey, rising, slow to fade (burning wrecks, damage)
void makeFlame(ParticleSystem& ps);      // short, additive orange (afterburners, fires)
void makeExplosion(ParticleSystem& ps);  // one burst of fire that turns to smoke
void makeVapour(ParticleSystem& ps);     // faint white wisps that follow the wing (local space)
void makeContrail(ParticleSystem& ps);   // long-lived white puffs left in the world

}  // namespace ab
