#pragma once
// `NFpp`: every shot and launch of a unit's guns, missile racks and flare dispensers: one gun
// projectile, a guided launch after the seeker's check, and the plain launch that spawns any
// weapon and hands it its launch record.
#include "game/core/weapon_config.hpp"

namespace ab {
class Entity;
class Transform;
struct Template;
}  // namespace ab
class Missile;
class boom_f;

namespace QenPSP {

class NFpp {
 public:
  // Spawns one `bullet` at the muzzle `selectPod` with `host` as its launcher. `isServer` is not used.
  static void CannonFire(const ab::Template* bullet, ab::Transform* selectPod, boom_f* host, bool isServer);
  // Launches `selectWeapon` from `selectPylon`; it keeps `target` only when its seeker accepts it
  // from the pylon. nullptr when a template, the pylon or the host is missing.
  static Missile* LaunchMissile(const ab::Template* selectWeapon, ab::Entity* selectPylon, boom_f* target, boom_f* host);
  // Spawns `weaponGO` at the pylon and hands its Missile the record; returns that Missile (nullptr
  // when the template or the pylon is missing or the copy carries none). `host` and
  // `returnObject` are not used.
  static Missile* CmdLaunchWeapon(const ab::Template* weaponGO, boom_f* host, ab::Transform* pylonTF,
                                  const Weapon_Config& config, bool returnObject);

  // The record every launch by `host` starts from: launcher, its identity and its velocity.
  static Weapon_Config LaunchRecord(boom_f* host);
};

}  // namespace QenPSP
