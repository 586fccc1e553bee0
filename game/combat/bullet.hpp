#pragma once
// `Bullet`: one gun projectile. It flies straight from its muzzle with a small random dispersion,
// damages the first unit whose collider its path enters, stops there and lives 5 s in all.
// Bullets without a body of their own are moved and swept against the units' colliders by the
// scene's BulletSpace, which is what keeps thousands of them cheap; a template that gives its
// bullet a rigid body and a trigger box flies under the physics world's contacts instead.
#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/math/vec.hpp"
#include "game/core/weapon_config.hpp"

namespace ab {
class BoxCollider;
class Collider;
class Rigidbody;
}  // namespace ab
class boom_f;

class Bullet : public ab::Component {
 public:
  static constexpr float kLifetime = 5;          // s from start-up to the end of the copy
  static constexpr float kDispersion = 0.15f;    // deg, largest random turn in pitch and in yaw
  static constexpr float kFullDamageHpMax = 1000;  // units tougher than this take a share
  static constexpr float kToughUnitShare = 0.1f;

  ab::Ref<ab::Entity> eff_explode;  // impact effect, made active on a hit
  float damage = 0;                 // per hit
  float speed = 0;                  // m/s, muzzle speed on top of the launcher's speed
  std::string model;                // weapon name in the damage records
  ab::Ref<ab::BoxCollider> box;     // trigger, only for bullets flown by the physics world
  ab::Ref<ab::Rigidbody> rigidbody; // optional: without one the BulletSpace flies the bullet
  QenPSP::Weapon_Config weapon_config;

  ab::Vec3 velocity() const { return velocity_; }  // m/s, world; zero once stopped
  bool stopped() const { return stopped_; }

  // What a hit deals to a unit with `hpMax` hit points.
  static float DamageAgainst(float damage, float hpMax);

  // The projectile's path entered `other`: ignored for the launcher itself and for anything
  // without health (terrain, buildings), otherwise the unit takes the damage and the bullet stops.
  // Returns whether it counted as a hit.
  bool Hit(ab::Collider& other);

 protected:
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onTriggerEnter(ab::Collider& other) override { Hit(other); }

 private:
  friend class BulletSpace;
  bool sweptBySpace() const;

  ab::Vec3 velocity_;
  bool stopped_ = false;
  int spaceIndex_ = -1;         // slot in the BulletSpace, -1 when not flown by it
  ab::ObjectId touching_{};     // collider the bullet currently lies in: entering it again is no new hit
};
