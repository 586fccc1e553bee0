/*
 * Fills a ParticleSystem's fields with values for five effects. Only makeExplosion() sets
 * burstCount, duration and playOnAwake; the others leave those as they find them. A steady effect
 * holds about emissionRate times startLifetime particles, which should stay below maxParticles or
 * emission is cut short.
 */
#include "engine/render/particle_presets.hpp"

#include "engine/render/particle_system.hpp"

namespace ab {

// About 12 * 7 = 84 particles live at once. The upward gravity makes the smoke rise.
void makeSmoke(ParticleSystem& ps) {
  ps.startLifetime = 7;
  ps.startSpeed = 6;
  ps.startSize = 6;
  ps.endSizeFactor = 4;
  ps.emissionRate = 12;
  ps.coneAngle = 20;
  ps.gravity = {0, 3, 0};
  ps.drag = 0.2f;
  ps.startColor = Color::hex(0x5A5A5A, 0.7f);
  ps.endColor = Color::hex(0x9A9A9A, 0);
  ps.additive = false;
  ps.simulationSpace = SimulationSpace::World;
  ps.maxParticles = 300;
}

void makeFlame(ParticleSystem& ps) {
  ps.startLifetime = 0.35f;
  ps.startSpeed = 12;
  ps.startSize = 1.6f;
  ps.endSizeFactor = 0.3f;
  ps.emissionRate = 120;
  ps.coneAngle = 6;
  ps.gravity = {};
  ps.drag = 0;
  ps.startColor = Color::hex(0xFFD27A, 0.9f);
  ps.endColor = Color::hex(0xFF4A10, 0);
  ps.additive = true;
  ps.simulationSpace = SimulationSpace::Local;
  ps.maxParticles = 120;
}

// No steady emission: play() releases the burst, and after 0.1 s the system stops playing, so a
// later play() can fire again while old particles fade.
void makeExplosion(ParticleSystem& ps) {
  ps.startLifetime = 1.6f;
  ps.startSpeed = 30;
  ps.startSize = 8;
  ps.endSizeFactor = 3;
  ps.emissionRate = 0;
  ps.burstCount = 80;
  ps.duration = 0.1f;
  ps.coneAngle = 180;
  ps.gravity = {0, 3, 0};
  ps.drag = 2.5f;
  ps.startColor = Color::hex(0xFFC060, 1);
  ps.endColor = Color::hex(0x3A3A3A, 0);
  ps.additive = false;
  ps.simulationSpace = SimulationSpace::World;
  ps.maxParticles = 120;
  ps.playOnAwake = false;
}

void makeVapour(ParticleSystem& ps) {
  ps.startLifetime = 0.5f;
  ps.startSpeed = 2;
  ps.startSize = 1.2f;
  ps.endSizeFactor = 2;
  ps.emissionRate = 60;
  ps.coneAngle = 40;
  ps.gravity = {};
  ps.drag = 1;
  ps.startColor = Color(1, 1, 1, 0.35f);
  ps.endColor = Color(1, 1, 1, 0);
  ps.additive = false;
  ps.simulationSpace = SimulationSpace::Local;
  ps.maxParticles = 60;
}

// About 40 * 8 = 320 live at once, so a particle budget share below 0.8 starts to thin the trail.
void makeContrail(ParticleSystem& ps) {
  ps.startLifetime = 8;
  ps.startSpeed = 0.5f;
  ps.startSize = 3;
  ps.endSizeFactor = 5;
  ps.emissionRate = 40;
  ps.coneAngle = 5;
  ps.gravity = {};
  ps.drag = 0.1f;
  ps.startColor = Color(1, 1, 1, 0.6f);
  ps.endColor = Color(1, 1, 1, 0);
  ps.additive = false;
  ps.simulationSpace = SimulationSpace::World;
  ps.maxParticles = 400;
}

}  // namespace ab
