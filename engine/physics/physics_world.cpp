/*
 * Advances the rigid bodies of a scene by one fixed step and computes the blend factor for drawing
 * between steps. Forces queued on a Rigidbody are turned into velocities here, Bullet then
 * resolves contacts and moves the bodies, and finishStep reads the result back, corrects the
 * motion and decides which bodies sleep. Each body's record carries its start and approach
 * velocities from integrateVelocities to finishStep, which compares them with Bullet's result to
 * tell whether anything pushed the body. That makes the order of calls in fixedStep part of the
 * algorithm.
 */
#include "engine/physics/physics_world.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/world_impl.hpp"

namespace ab {

namespace {

// Resting bodies fall asleep so contact jitter cannot make them creep.
constexpr float kSleepSpeed = 0.1f;  // m/s
constexpr float kSleepSpin = 0.1f;   // rad/s
constexpr int kStepsToSleep = 25;    // 0.5 s at rest

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) {
  // Nothing to advance, and finishStep divides by dt.
  if (dt <= 0) return;
  Impl& m = *impl_;
  m.syncIn(true);
  m.stepWheels(dt);
  // Consumes the forces and impulses queued so far. Those that a contact handler adds below wait
  // for the next step.
  m.integrateVelocities(dt, gravity_);
  // One Bullet step of exactly dt: no sub-stepping, no interpolation of its own.
  m.world.stepSimulation(dt, 0, dt);
  m.finishStep(dt);
  m.sweepFastBodies();
  m.gatherContacts();
  // Poses are already written back, so handlers see where things ended and may move them.
  m.dispatchContacts();
  // No time has passed since this step yet, so interpolated poses start from the previous pose
  // until frame() moves the factor on.
  alpha_ = 0;
}

void PhysicsWorld::frame(float /*dt*/) {
  const Time& t = scene_.time();
  const double since = t.time - t.fixedTime;
  // With a 0.02 s step, a frame 0.005 s after it gets 0.25. The clamp stops drawing from running
  // past the latest pose, and without a valid step length 1 selects that pose.
  alpha_ = t.fixedDeltaTime > 0 ? clamp01(float(since / t.fixedDeltaTime)) : 1.0f;
}

void PhysicsWorld::entityDestroyed(Entity& e) {
  // Components unregister in onDisable; this catches any that never got that far.
  for (auto& c : e.components()) {
    if (auto* col = dynamic_cast<Collider*>(c.get())) remove(*col);
    else if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) remove(*rb);
    else if (auto* w = dynamic_cast<WheelCollider*>(c.get())) remove(*w);
  }
}

void PhysicsWorld::Impl::integrateVelocities(float dt, const Vec3& gravity) {
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    Rigidbody& rb = *b.rb;
    b.startVelocity = rb.velocity_;
    if (rb.isKinematic) {
      // Forces do not move a kinematic body. Dropping them here keeps them from piling up and
      // firing at once if it becomes dynamic later.
      rb.pendingImpulse_ = rb.pendingDeltaV_ = rb.pendingAngularImpulse_ = rb.pendingDeltaW_ = {};
      b.approachVelocity = rb.velocity_;
      b.approachAngular = rb.angularVelocity_;
      continue;
    }
    // Gravity is not among the wake conditions, or no body could stay asleep. A body without a
    // solid also wakes, as it has no contacts to rest on.
    if (rb.sleeping_) {
      const bool pushed = !(rb.pendingImpulse_ == Vec3{}) || !(rb.pendingDeltaV_ == Vec3{}) ||
                          !(rb.pendingAngularImpulse_ == Vec3{}) || !(rb.pendingDeltaW_ == Vec3{}) ||
                          !(rb.velocity_ == Vec3{}) || !(rb.angularVelocity_ == Vec3{});
      // finishStep put the Bullet body into ISLAND_SLEEPING, so any other state means that Bullet
      // has woken it since.
      const bool touched = b.solid && b.solid->getActivationState() != ISLAND_SLEEPING;
      if (pushed || touched || rb.wakeRequested_ || !b.solid) {
        rb.sleeping_ = false;
        rb.restSteps_ = 0;
        // Turns off Bullet's own deactivation, leaving restSteps_ to decide when the body sleeps.
        if (b.solid) b.solid->forceActivationState(DISABLE_DEACTIVATION);
      } else {
        b.approachVelocity = b.approachAngular = {};
        continue;
      }
    }
    rb.wakeRequested_ = false;
    const float invMass = 1.0f / std::max(rb.mass, kMinMass);
    Vec3 v = rb.velocity_ + rb.pendingImpulse_ * invMass + rb.pendingDeltaV_;
    if (rb.useGravity) v += gravity * dt;
    // The floor at zero keeps strong drag from reversing the motion: drag 60 at dt 0.02 would give
    // a factor of -0.2.
    v *= std::max(0.0f, 1.0f - rb.drag * dt);

    Vec3 w = rb.angularVelocity_ + rb.pendingDeltaW_;
    const Vec3& I = b.localInertia;
    // With all moments zero, torque and angular drag are skipped, but a direct change of angular
    // velocity still counts.
    if (I.x > 0 || I.y > 0 || I.z > 0) {
      // World inverse inertia: R · diag(1/I) · Rᵀ.
      const Quat r = rb.transform().rotation();
      Vec3 l = r.inverse() * rb.pendingAngularImpulse_;
      // A zero moment on one axis means torque cannot turn the body about it. Moments (2, 4, 0)
      // turn a local impulse (4, 4, 4) into (2, 1, 0) rad/s.
      l = {I.x > 0 ? l.x / I.x : 0, I.y > 0 ? l.y / I.y : 0, I.z > 0 ? l.z / I.z : 0};
      w += r * l;
      w *= std::max(0.0f, 1.0f - rb.angularDrag * dt);
    }
    rb.pendingImpulse_ = rb.pendingDeltaV_ = rb.pendingAngularImpulse_ = rb.pendingDeltaW_ = {};

    const auto c = rb.constraints;
    // Runs after all forces are summed, so gravity or a velocity set by the game cannot leak onto
    // a frozen axis.
    if (hasAny(c, RigidbodyConstraints::FreezePositionX)) v.x = 0;
    if (hasAny(c, RigidbodyConstraints::FreezePositionY)) v.y = 0;
    if (hasAny(c, RigidbodyConstraints::FreezePositionZ)) v.z = 0;
    if (hasAny(c, RigidbodyConstraints::FreezeRotationX)) w.x = 0;
    if (hasAny(c, RigidbodyConstraints::FreezeRotationY)) w.y = 0;
    if (hasAny(c, RigidbodyConstraints::FreezeRotationZ)) w.z = 0;
    rb.velocity_ = v;
    rb.angularVelocity_ = w;
    b.approachVelocity = v;
    b.approachAngular = w;
    if (b.solid) {
      b.solid->setLinearVelocity(toBt(v));
      b.solid->setAngularVelocity(toBt(w));
      // Zeroing the velocity covers only what came before the step; the zero factors keep Bullet's
      // contact impulses from moving the frozen axes during it.
      b.solid->setLinearFactor(btVector3(hasAny(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                         hasAny(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                         hasAny(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
      b.solid->setAngularFactor(btVector3(hasAny(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                          hasAny(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                          hasAny(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
    }
  }
}

// The start velocity is recorded before the freeze, so it may hold speed on a frozen axis.
// Unmasked, 10 m/s there would shift the body by 10 * 0.5 * 0.02 = 0.1 m.
static Vec3 masked(Vec3 v, RigidbodyConstraints c) {
  if (hasAny(c, RigidbodyConstraints::FreezePositionX)) v.x = 0;
  if (hasAny(c, RigidbodyConstraints::FreezePositionY)) v.y = 0;
  if (hasAny(c, RigidbodyConstraints::FreezePositionZ)) v.z = 0;
  return v;
}

// Kinematic and sleeping bodies keep their start pose and are not written back; awake dynamic ones
// have their new pose written to the transform.
void PhysicsWorld::Impl::finishStep(float dt) {
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    Rigidbody& rb = *b.rb;
    btTransform com;
    if (rb.isKinematic) {
      if (b.solid) {
        rb.velocity_ = toVec(b.solid->getLinearVelocity());
        rb.angularVelocity_ = toVec(b.solid->getAngularVelocity());
      } else if (b.hasLastPose) {
        // Without a solid, Bullet has no velocity to report, so it is derived from the distance
        // between two poses.
        rb.velocity_ = (b.lastPose.position - rb.prevPosition_) / dt;
      }
      com = b.startTransform;
    } else if (rb.sleeping_) {
      com = b.startTransform;
    } else if (b.solid) {
      com = b.solid->getCenterOfMassTransform();
      const Vec3 v = toVec(b.solid->getLinearVelocity());
      const Vec3 w = toVec(b.solid->getAngularVelocity());
      // Being slow is not enough: the velocity must also differ from the approach velocity, which
      // shows that something held the body. One at the top of a throw is slow too, but must not
      // fall asleep in the air.
      const bool resting = !(v == b.approachVelocity) && v.length() < kSleepSpeed && w.length() < kSleepSpin;
      rb.restSteps_ = resting ? rb.restSteps_ + 1 : 0;
      if (rb.restSteps_ >= kStepsToSleep) {
        rb.sleeping_ = true;
        rb.velocity_ = rb.angularVelocity_ = {};
        b.solid->setLinearVelocity(btVector3(0, 0, 0));
        b.solid->setAngularVelocity(btVector3(0, 0, 0));
        b.solid->forceActivationState(ISLAND_SLEEPING);
        // The continue below skips the shared ending, so the pose and the trigger are updated
        // here.
        writeBack(b, com);
        if (b.trigger) b.trigger->setWorldTransform(com);
        continue;
      }
      if (v == b.approachVelocity) {
        // Nothing pushed the body: move it with the mean of the step's velocities, which is exact
        // under constant forces (plain Bullet integration overshoots a fall by one step's worth).
        const Vec3 fix = (masked(b.startVelocity, rb.constraints) - v) * (0.5f * dt);
        com.getOrigin() += toBt(fix);
        b.solid->setCenterOfMassTransform(com);
        b.solid->setInterpolationWorldTransform(com);
      }
      rb.velocity_ = v;
      rb.angularVelocity_ = w;
      writeBack(b, com);
    } else {
      // Without a solid Bullet moves nothing, so the pose is integrated here with the same mean
      // velocity.
      const Vec3 mean = (masked(b.startVelocity, rb.constraints) + rb.velocity_) * 0.5f;
      btTransformUtil::integrateTransform(b.startTransform, toBt(mean), toBt(rb.angularVelocity_), dt, com);
      writeBack(b, com);
    }
    if (b.trigger) b.trigger->setWorldTransform(com);
  }
}

}  // namespace ab
