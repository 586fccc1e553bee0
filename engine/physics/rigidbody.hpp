#pragma once
// A body the physics world moves: forces, gravity, drag, contacts. Its colliders are every collider
// on its entity and on children that have no body of their own.
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/math/quat.hpp"
#include "engine/math/vec.hpp"

namespace ab {

enum class ForceMode {
  Force,           // N, over one fixed step, scaled by 1/mass
  Acceleration,    // m/s², over one fixed step, mass ignored
  Impulse,         // N·s, at once, scaled by 1/mass
  VelocityChange,  // m/s, at once, mass ignored
};

// Freeze flags, world axes. Freezing everything holds the body still whatever acts on it.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(uint32_t(a) & uint32_t(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return RigidbodyConstraints(~uint32_t(a) & uint32_t(RigidbodyConstraints::FreezeAll));
}
constexpr bool hasAny(RigidbodyConstraints set, RigidbodyConstraints flags) { return (set & flags) != RigidbodyConstraints::None; }

enum class RigidbodyInterpolation { None, Interpolate };

// Continuous: the body is swept along each step's path so it cannot jump over thin colliders.
// Discrete bodies are swept too once they move more than half their size in one step.
enum class CollisionDetectionMode { Discrete, Continuous };

class Rigidbody : public Component {
 public:
  float mass = 1;            // kg
  float drag = 0;            // 1/s: velocity is scaled by (1 − drag·dt) each step
  float angularDrag = 0.05f; // 1/s, same meaning, for bodies that rotate under their own inertia
  bool useGravity = true;
  bool isKinematic = false;  // follows its transform; pushes others, is never pushed
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
  Vec3 centerOfMass;                   // m, local
  // kg·m², principal moments about the centre of mass in local axes.
  // A negative component: derived from the colliders and the mass. All zero: contacts and torques
  // never rotate the body; its rotation is only the angular velocity the game writes.
  Vec3 inertiaTensor{-1, -1, -1};

  Vec3 velocity() const { return velocity_; }  // m/s, world
  void setVelocity(const Vec3& v) { velocity_ = v; }
  Vec3 angularVelocity() const { return angularVelocity_; }  // rad/s, world axes
  void setAngularVelocity(const Vec3& w) { angularVelocity_ = w; }

  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);  // world axes
  void addRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);

  // The body's pose is its entity's transform; setting it teleports (velocity is kept).
  Vec3 position() const;
  Quat rotation() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& r);
  Vec3 worldCenterOfMass() const;
  // Velocity of a world point carried by the body.
  Vec3 pointVelocity(const Vec3& worldPoint) const;

  // The pose to draw with between two fixed steps (the last pose unless interpolation is on).
  Vec3 interpolatedPosition() const;
  Quat interpolatedRotation() const;

  // A body that has rested on something for a while sleeps until a force, a velocity, a move or
  // another body's touch wakes it.
  bool isSleeping() const { return sleeping_; }
  void wakeUp() { wakeRequested_ = true; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  Vec3 velocity_;
  Vec3 angularVelocity_;
  Vec3 pendingImpulse_;         // N·s, applied at the next step
  Vec3 pendingDeltaV_;          // m/s
  Vec3 pendingAngularImpulse_;  // N·m·s
  Vec3 pendingDeltaW_;          // rad/s
  Vec3 prevPosition_;           // pose after the step before the last, for interpolation
  Quat prevRotation_;
  bool sleeping_ = false;
  bool wakeRequested_ = false;
  int restSteps_ = 0;
};

}  // namespace ab
