/*
 * Collects forces and torques for a rigid body and answers questions about its pose and motion.
 * Adding a force does not change the velocity at once: calls accumulate in four pending sums,
 * split by linear or angular and by whether mass matters, which the physics world applies and
 * clears in its next step. The pose lives in the entity's transform, and the previous pose is kept
 * only for drawing.
 */
#include "engine/physics/rigidbody.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"

namespace ab {

void Rigidbody::onEnable() { scene().system<PhysicsWorld>().add(*this); }

void Rigidbody::onDisable() {
  // Uses the lookup that can come back null, so a scene without a physics world needs no
  // unregistering.
  if (auto* w = scene().findSystem<PhysicsWorld>()) w->remove(*this);
}

// Continuous modes are scaled by the step length and instant ones are not. 100 N at a 0.02 s step
// adds 2 N·s, which gives a 4 kg body 0.5 m/s.
void Rigidbody::addForce(const Vec3& f, ForceMode mode) {
  const float dt = time().fixedDeltaTime;
  switch (mode) {
    case ForceMode::Force: pendingImpulse_ += f * dt; break;
    case ForceMode::Acceleration: pendingDeltaV_ += f * dt; break;
    case ForceMode::Impulse: pendingImpulse_ += f; break;
    case ForceMode::VelocityChange: pendingDeltaV_ += f; break;
  }
}

void Rigidbody::addRelativeForce(const Vec3& f, ForceMode mode) { addForce(transform().rotation() * f, mode); }

void Rigidbody::addForceAtPosition(const Vec3& f, const Vec3& worldPoint, ForceMode mode) {
  addForce(f, mode);
  // The lever arm starts at the centre of mass, so a force through it adds no spin. 10 N along y,
  // 2 m out along x, gives 20 N·m about z.
  addTorque(cross(worldPoint - worldCenterOfMass(), f), mode);
}

void Rigidbody::addTorque(const Vec3& t, ForceMode mode) {
  const float dt = time().fixedDeltaTime;
  switch (mode) {
    case ForceMode::Force: pendingAngularImpulse_ += t * dt; break;
    case ForceMode::Acceleration: pendingDeltaW_ += t * dt; break;
    case ForceMode::Impulse: pendingAngularImpulse_ += t; break;
    case ForceMode::VelocityChange: pendingDeltaW_ += t; break;
  }
}

void Rigidbody::addRelativeTorque(const Vec3& t, ForceMode mode) { addTorque(transform().rotation() * t, mode); }

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::setPosition(const Vec3& p) { transform().setPosition(p); }
void Rigidbody::setRotation(const Quat& r) { transform().setRotation(r); }

Vec3 Rigidbody::worldCenterOfMass() const { return transform().position() + transform().rotation() * centerOfMass; }

Vec3 Rigidbody::pointVelocity(const Vec3& worldPoint) const {
  return velocity_ + cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

Vec3 Rigidbody::interpolatedPosition() const {
  const PhysicsWorld* w = scene().findSystem<PhysicsWorld>();
  if (interpolation == RigidbodyInterpolation::None || !w) return position();
  // Factor 0 gives the previous pose and 1 the current one, so the drawn body trails the simulated
  // one by up to a step.
  return lerp(prevPosition_, position(), w->interpolationAlpha());
}

Quat Rigidbody::interpolatedRotation() const {
  const PhysicsWorld* w = scene().findSystem<PhysicsWorld>();
  if (interpolation == RigidbodyInterpolation::None || !w) return rotation();
  return Quat::slerp(prevRotation_, rotation(), w->interpolationAlpha());
}

}  // namespace ab
