/*
 * Finds a target, turns the turret toward it and fires missiles or bullets. start settles the
 * weapon type and bullet speed from the launch weapon. After that fixedUpdate searches at
 * intervals while there is no target; with one it turns, and once shootInterval has run out it
 * drops the target or tries a shot. Shoot spends ammunition and, when called with none left,
 * schedules Reload under the name bound in awake.
 */
#include "game/ground/gun_turret.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/combat/bullet.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/nfpp.hpp"
#include "game/combat/template_prototypes.hpp"
#include "game/combat/unit_health.hpp"
#include "game/ground/target_search.hpp"
#include "game/ground/unit_motion.hpp"

using QenPSP::VehicleState;
using ab::Vec3;

namespace {
constexpr float kSeekerAngleArgument = 30;  // not read by the seeker test
bool alive(const boom_f* u) { return u && u->vehicle_state == VehicleState::Alive; }
}  // namespace

void GunTurret::awake() { on(std::string(kReloadCall), [this] { Reload(); }); }

void GunTurret::start() {
  // The yaw limits are centred on this heading: a start of -10 with a maximum of 30 allows -40 to
  // 20.
  if (ab::Entity* yaw = turretYawRotateTransform.get())
    turretYawAngleStart = ground::signedAngle(yaw->transform().localEulerAngles().y);
  auto& prototypes = scene().system<TemplatePrototypes>();
  // The component belongs to the weapon's prototype, not to a missile in flight; seekerAccepts
  // asks it before a launch.
  missilePart_ = prototypes.component<Missile>(launchWeapon.get());
  type = missilePart_ ? TurretWeaponType::Missile : TurretWeaponType::Bullet;
  if (const Bullet* b = prototypes.component<Bullet>(launchWeapon.get())) bulletSpeed_ = b->speed;
  state = TurretState::ready;
  ammoCount = maxAmmoCount;
}

boom_f* GunTurret::GetTarget() const {
  return ground::gatedNearest(host.get(),
                              {transform().position(), float(maxDistance), float(minSpeedGate), float(forceShootDistance)},
                              [this](const boom_f& c) { return c.unitType == targetType && c.entity().tag() == targetTag; });
}

// Leads the target with two flight time estimates, then raises the point by the bullet's drop. For
// a still target 1000 m away at 500 m/s the time is 2 s, and gravity of -9.81 adds 19.62 m.
Vec3 GunTurret::GetAimPosition(const boom_f& aim) const {
  const Vec3 pt = aim.entity().transform().position();
  const ab::Entity* muzzle = cannonTransform.get();
  if (!launchWeapon || !muzzle) return pt;
  const boom_f* self = host.get();
  const float s = bulletSpeed_ + (self ? ground::velocityOf(*self).length() : 0.0f);
  if (!(s > 0)) return pt;
  const Vec3 p0 = muzzle->transform().position();
  const Vec3 vt = ground::velocityOf(aim);
  const float t1 = (p0 - pt).length() / s;
  const Vec3 p1 = pt + vt * t1;
  const float t2 = (p0 - p1).length() / s;
  const ab::PhysicsWorld* world = scene().findSystem<ab::PhysicsWorld>();
  const float g = world ? world->gravity().y : -9.81f;
  return pt + vt * t2 + Vec3::up() * (-0.5f * g * t2 * t2);
}

void GunTurret::fixedUpdate() {
  const boom_f* self = host.get();
  if (!alive(self)) return;
  const float dt = scene().time().fixedDeltaTime;
  // Keeps running while a target is held, so after a long engagement the next search need not wait
  // a full interval.
  updateTargetWaittingTime += dt;
  shootInterval -= dt;
  boom_f* aim = target.get();
  if (!aim) {
    if (updateTargetWaittingTime >= kSearchInterval) {
      target = GetTarget();
      updateTargetWaittingTime = 0;
    }
    return;
  }
  // Bullets need the lead point; a missile turret points at the target itself. Turning comes
  // before the interval check so that the barrel keeps tracking between shots.
  turn(dt, type == TurretWeaponType::Bullet ? GetAimPosition(*aim) : aim->entity().transform().position());
  if (shootInterval > 0) return;

  const float d = distance(transform().position(), aim->entity().transform().position());
  const float v = ground::closingSpeed(*self, *aim);
  // Inside forceShootDistance the closing speed does not matter. With that distance at 2000 and a
  // gate of 50, a target closing at 40 is dropped at 3000 m but kept at 1500 m.
  if ((d > float(forceShootDistance) && v < float(minSpeedGate)) || d > float(maxDistance) || !alive(aim)) {
    target.reset();
    return;
  }
  // A fast enough target between maxShootDistance and maxDistance is tracked without being fired
  // at.
  const bool inReach = d < float(forceShootDistance) || (v > float(minSpeedGate) && d < float(maxShootDistance));
  // The ray and the seeker last: they are the dear checks.
  if (inReach && seekerAccepts(*aim) && !lineBlocked()) {
    Shoot();
    // Restarted even if Shoot had no round to fire, so an empty turret also waits before the next
    // attempt.
    shootInterval = minShootInterval;
  }
}

// Turns both axes at a rate proportional to the aim error in the muzzle's frame, capped by
// turretRotateSpeed: y for yaw, x for pitch. An error.x of 0.1 with a multiplier of 100 asks for
// 10 degrees per second, or 0.2 degrees in a 0.02 s step.
void GunTurret::turn(float dt, const Vec3& aimPoint) {
  const ab::Entity* muzzle = cannonTransform.get();
  if (!muzzle) return;
  // Measured once, before either part moves, so the yaw turn does not alter the pitch error used
  // in the same step.
  const Vec3 error = muzzle->transform().inverseTransformPoint(aimPoint).normalized();
  if (ab::Entity* yaw = turretYawRotateTransform.get()) {
    ab::Transform& t = yaw->transform();
    const float rate = std::clamp(error.x * turretRotateMultiplier, -turretRotateSpeed.y, turretRotateSpeed.y);
    t.rotate(Vec3::up(), rate * dt, ab::Space::Self);
    if (turretYawAxisMaxAngle != kUnlimitedYaw) {
      Vec3 e = t.localEulerAngles();
      e.y = std::clamp(ground::signedAngle(e.y), turretYawAngleStart - turretYawAxisMaxAngle,
                       turretYawAngleStart + turretYawAxisMaxAngle);
      t.setLocalEulerAngles(e);
    }
  }
  if (ab::Entity* pitch = turretPitchRotateTransform.get()) {
    ab::Transform& t = pitch->transform();
    const float rate = std::clamp(error.y * turretRotateMultiplier, -turretRotateSpeed.x, turretRotateSpeed.x);
    // Turning about the left axis makes local x smaller as the barrel rises, so the limit's x
    // bounds elevation and its y depression.
    t.rotate(Vec3::left(), rate * dt, ab::Space::Self);
    Vec3 e = t.localEulerAngles();
    e.x = std::clamp(ground::signedAngle(e.x), turretPitchAxisLimitAngle.x, turretPitchAxisLimitAngle.y);
    t.setLocalEulerAngles(e);
  }
}

bool GunTurret::lineBlocked() const {
  const ab::Entity* muzzle = cannonTransform.get();
  ab::PhysicsWorld* world = scene().findSystem<ab::PhysicsWorld>();
  // With no muzzle or no physics world there is nothing to cast, and the line counts as clear.
  if (!muzzle || !world) return false;
  ab::RaycastHit hit;
  // Triggers (fuses, own shots just leaving) are not in the way.
  return world->raycast(muzzle->transform().position(), muzzle->transform().forward(), kBlockedRayLength,
                        ab::kDefaultRaycastLayers, hit, ab::TriggerMode::Ignore);
}

bool GunTurret::seekerAccepts(const boom_f& aim) const {
  // Bullets have no seeker to ask, so they pass; a missile turret without a muzzle is refused
  // below.
  if (type != TurretWeaponType::Missile) return true;
  const ab::Entity* muzzle = cannonTransform.get();
  return missilePart_ && muzzle && missilePart_->Seeker(host.get(), &muzzle->transform(), &aim, kSeekerAngleArgument, true);
}

// The reload starts on the first call that finds no rounds, not with the last shot. With
// maxAmmoCount 2, two calls fire, the third schedules Reload, and further calls return early until
// it has run, so it is not scheduled twice.
void GunTurret::Shoot() {
  if (ammoCount > 0) {
    ammoCount -= 1;
    ab::Entity* muzzle = cannonTransform.get();
    if (type == TurretWeaponType::Bullet)
      QenPSP::NFpp::CannonFire(launchWeapon.get(), muzzle ? &muzzle->transform() : nullptr, host.get(), false);
    else if (type == TurretWeaponType::Missile)
      QenPSP::NFpp::LaunchMissile(launchWeapon.get(), muzzle, target.get(), host.get());
    return;
  }
  if (state == TurretState::reload) return;
  state = TurretState::reload;
  schedule(kReloadCall, float(reloadTime));
}

void GunTurret::Reload() {
  state = TurretState::ready;
  ammoCount = maxAmmoCount;
}
