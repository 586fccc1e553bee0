// The missile's body: launch record, named timers, motor stages, the three flight models and
// the model's visibility.
#include "game/combat/missile.hpp"

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "game/combat/unit_health.hpp"
#include "game/flight/efm.hpp"

using QenPSP::ListAction;

// The handlers must exist before start(), which schedules calls by these names.
void Missile::awake() { registerCalls(); }

void Missile::registerCalls() {
  // The handlers are added as one set, so finding this one means all are there and a second call
  // adds no duplicates.
  if (handles(kSelfDestruct)) return;
  on(std::string(kFuseColliderWait), [this] {
    // A weapon that went off before its fuse armed keeps the fuse cold.
    if (auto* f = fuse_collider.get(); f && !explode) f->setEnabled(true);
  });
  on(std::string(kGuideWorkingWait), [this] { startGuidance(); });
  on(std::string(kSwitchEngine), [this] { switchEngine(); });
  on(std::string(kCloseEngine), [this] { closeEngine(); });
  // Explode() ignores repeat calls, so the cause is written only while the weapon is unspent;
  // otherwise a late timer would overwrite what really set it off.
  on(std::string(kSelfDestruct), [this] {
    if (!explode) explodeCause = ExplodeCause::SelfDestruct;
    Explode();
  });
  on(std::string(kContactExplode), [this] {
    if (!explode) explodeCause = ExplodeCause::Impact;
    Explode();
  });
  on(std::string(kNetworkDestroy), [this] { scene().destroy(&entity()); });
}

// Must run before start(), which reads the launch velocity from this record. A record without a
// target leaves `target` as it was.
void Missile::GetConfig(const QenPSP::Weapon_Config& config) {
  weapon_config = config;
  if (boom_f* t = config.target.get()) target = &t->entity();
  notes.launchedWithTarget = config.target.get() != nullptr;
}

// Chooses one of three flight models: physics with an EFM (thrust stages), physics alone
// (ballistic), or kinematic at movespeed. Each sets its own lifetime, and the self-destruct timer
// is scheduled once at the end for all of them.
void Missile::start() {
  rig = getComponent<ab::Rigidbody>();
  flightModel = getComponent<EFM>();

  if (auto* c = collider.get()) c->setEnabled(true);
  // The fuse stays cold until its wait is over, however the template left it.
  if (auto* f = fuse_collider.get()) f->setEnabled(fuseWaitTime == 0);
  if (auto* s = smoke.get()) s->stop();

  guide_working = false;
  working = true;
  schedule(kFuseColliderWait, fuseWaitTime);
  // Until this call fires, guide_working stays false and MissileUpdate() skips the seeker, so the
  // weapon first flies unguided.
  schedule(kGuideWorkingWait, guideWaitTime);

  float selfDestruct = 0;
  EFM* fm = flightModel.get();
  ab::Rigidbody* body = rig.get();
  if (usePhysicsModel && fm) {
    if (body) body->setVelocity(weapon_config.lunchVelocity);
    engineWorking = true;
    fm->inputThrottle = 1;
    // The cast drops the fraction: 1500.7 N becomes 1500.
    fm->thrust = static_cast<int>(engineThrust.x);
    if (auto* s = smoke.get(); s && engineThrust.x != 0) s->play();
    schedule(kSwitchEngine, engineWorkTime.x);
    selfDestruct = guideTime;
  } else if (usePhysicsModel) {
    if (body) body->setVelocity(weapon_config.lunchVelocity);
    selfDestruct = guideTime;
  } else {
    // A weapon authored without a speed never flies far: it ends at once rather than dividing by zero.
    selfDestruct = movespeed > 0 ? max_lockdis / movespeed : 0;
  }
  schedule(kSelfDestruct, selfDestruct);
  cam = ab::Camera::main(scene());
}

// Second motor stage, reached when the boost time has run out. With engineWorkTime (3, 6) it
// starts at 3 s and closeEngine() follows at 9 s.
void Missile::switchEngine() {
  EFM* fm = flightModel.get();
  if (!fm) return;
  fm->thrust = static_cast<int>(engineThrust.y);
  if (auto* s = smoke.get(); s && engineThrust.y != 0) s->play();
  schedule(kCloseEngine, engineWorkTime.y);
}

void Missile::closeEngine() {
  if (EFM* fm = flightModel.get()) fm->thrust = 0;
  engineWorking = false;
  if (auto* s = smoke.get()) s->stop();
  if (auto* s = motorSound.get()) s->stop();
}

// Seeds the trace point with the target; from here the seeker may swap it for a flare while
// `target` stays the same. The target is told about the missile only now, and Explode() takes the
// entry back.
void Missile::startGuidance() {
  traceTarget = target;
  guide_working = true;
  if (boom_f* t = weapon_config.target.get()) t->CmdMissileListAction(ListAction::Add, this);
}

// Steering ends with `working`, but visibility is still updated during the delay before the entity
// is destroyed.
void Missile::fixedUpdate() {
  if (working) MissileUpdate();
  updateModelVisibility();
}

void Missile::moveBody(float dt) {
  ab::Transform& tf = transform();
  if (usePhysicsModel) {
    // Ballistic: the nose follows the flight path.
    ab::Rigidbody* body = rig.get();
    if (!body) return;
    const ab::Vec3 v = body->velocity();
    // This is squared speed, so the limit is 0.001 m/s. Below it the velocity gives no usable
    // direction and the last rotation is kept.
    if (v.sqrLength() > 1e-6f) {
      const ab::Quat nose = ab::Quat::lookRotation(v, ab::Vec3::up());
      tf.setRotation(nose);
    }
    return;
  }
  // Kinematic flight: the commanded rates in deg/s are integrated over the step, roll is held at
  // 0, and the weapon then advances along its new nose direction.
  ab::Vec3 e = tf.localEulerAngles();
  e.x += outputAngles.x * dt;
  e.y += outputAngles.y * dt;
  e.z = 0;
  tf.setLocalEulerAngles(e);
  tf.translate(ab::Vec3::forward() * (movespeed * dt), ab::Space::Self);
}

void Missile::updateModelVisibility() {
  ab::Entity* m = missile_model.get();
  if (!m) return;
  const ab::Camera* c = cam.get();
  if (!c) return;
  const float d2 = (c->transform().position() - transform().position()).sqrLength();
  // The explosion hid the model for good; distance must not bring the spent weapon back.
  const bool visible = !explode && d2 <= kModelVisibleDistance * kModelVisibleDistance;
  if (m->activeSelf() != visible) m->setActive(visible);
}

ab::PhysicsWorld* Missile::physics() const { return scene().findSystem<ab::PhysicsWorld>(); }

// Full damage inside the radius, falling with the square beyond it: damage 100 with radius 7 gives
// 100 at 7 m and 25 at 14 m. A distance of 0 counts as a full hit and avoids the division.
float Missile::AreaDamage(float damage, float explodeRadius, float distance) {
  float f = distance > 0 ? explodeRadius / distance : 1.0f;
  if (f > 1) f = 1;
  if (f < 0) f = 0;
  return damage * f * f;
}
