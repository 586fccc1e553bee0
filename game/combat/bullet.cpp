/*
 * Launches a gun projectile and turns its contact with a unit into a damage record. start() fixes
 * the direction and chooses who moves the bullet: its rigid body, or the BulletSpace when it has
 * none. Both routes end in Hit(), from a trigger event or from the space's sweep.
 */
#include "game/combat/bullet.hpp"

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/bullet_space.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/core/damage.hpp"

// The limit itself still counts as full: 50 damage stays 50 at 1000 hit points and becomes 5 at
// 1001.
float Bullet::DamageAgainst(float damage, float hpMax) {
  return hpMax <= kFullDamageHpMax ? damage : damage * kToughUnitShare;
}

void Bullet::start() {
  scene().destroy(&entity(), kLifetime);
  ab::Random& random = engine().random();
  const float pitch = random.range(-1.0f, 1.0f) * kDispersion;
  const float yaw = random.range(-kDispersion, kDispersion);
  // Turned before the velocity is computed, so the flight follows the scattered direction.
  transform().rotate(ab::Vec3{pitch, yaw, 0}, ab::Space::Self);
  // The launcher's speed adds along the muzzle, whatever its own direction of flight.
  velocity_ = transform().forward() * (speed + weapon_config.lunchVelocity.length());
  BulletSpace& space = scene().system<BulletSpace>();
  space.noteFired(model);
  if (ab::Rigidbody* body = rigidbody.get())
    body->setVelocity(velocity_);
  else
    space.add(*this);
}

bool Bullet::sweptBySpace() const { return !rigidbody; }

void Bullet::onEnable() {
  // Before start-up nothing is added, because start() does it once the velocity is known; this
  // serves later re-enabling.
  if (started() && sweptBySpace()) scene().system<BulletSpace>().add(*this);
}

void Bullet::onDisable() {
  if (BulletSpace* space = scene().findSystem<BulletSpace>()) space->remove(*this);
}

bool Bullet::Hit(ab::Collider& other) {
  ab::Entity& victimEntity = other.entity();
  const UI* launcher = weapon_config.root_ui.get();
  // Both refusals come before any state changes, so the bullet flies on untouched.
  if (launcher && &launcher->entity() == &victimEntity) return false;
  boom_f* victim = victimEntity.getComponent<boom_f>();
  if (!victim) return false;
  if (ab::Entity* e = eff_explode.get()) e->setActive(true);
  stopped_ = true;
  velocity_ = ab::Vec3{};
  if (ab::Rigidbody* body = rigidbody.get()) {
    body->constraints = ab::RigidbodyConstraints::FreezeAll;
    body->setVelocity(ab::Vec3{});
  }
  auto record = std::make_shared<QenPSP::Damage>();
  record->get_damage = DamageAgainst(damage, victim->hp_max);
  record->type = QenPSP::DamagerType::Bullet;
  record->killer_ui_part = weapon_config.root_ui;
  record->killer_identity = weapon_config.root_identity;  // the shooter may be gone by now
  record->weapon_name = model;
  if (BulletSpace* space = scene().findSystem<BulletSpace>()) space->noteHit(model);
  victim->GetDamage(record);
  return true;
}
