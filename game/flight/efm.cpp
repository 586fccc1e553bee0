#include "game/flight/efm.hpp"

#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/mathp.hpp"
#include "game/flight/flight_numbers.hpp"

using ab::Vec2;
using ab::Vec3;

namespace {

constexpr float kStandardGravity = 9.81f;  // m/s², when the scene has no physics world
constexpr float kPlaneOffset = 90;         // deg: atan2 reads 90 when the flow is straight along the nose

}  // namespace

void EFM::start() {
  rig = getComponent<ab::Rigidbody>();
  if (ab::Rigidbody* body = rig.get()) {
    body->inertiaTensor = Vec3::zero();
    body->centerOfMass = Vec3::zero();
  }
}

void EFM::fixedUpdate() {
  for (int i = 0; i < 3; ++i) inputRotate[i] = ab::clamp(inputRotate[i], -1, 1);
  PhysicsUpdate();
}

float EFM::LerpLiftCoefficient(float angle, float maxCoefficient, float maxAngle) {
  const float s = angle > 0 ? maxCoefficient : -maxCoefficient;
  const float a = std::fabs(angle);
  if (a < maxAngle) return s * ab::clamp01(a / maxAngle);
  return s * (1.0f - ab::clamp01((a - maxAngle) / kStallSpan));
}

float EFM::LerpDragCoefficient(float angle, float maxCoefficient, float zeroCoefficient) {
  return (maxCoefficient - zeroCoefficient) * std::fmin(std::fabs(angle) / kStallSpan, 1.0f) + zeroCoefficient;
}

Vec2 EFM::GetWingForces(float angle, float area, float speed) const {
  const ab::Rigidbody* body = rig.get();
  const float rho = body && pc ? pc->GetPressure(body->position().y) : 0.0f;
  const float cd = LerpDragCoefficient(angle, maxDragCoefficient, zeroDragCoefficient);
  const float cl = LerpLiftCoefficient(angle, maxLiftCoefficient, maxAngleOfAttack);
  const float q = speed * speed * rho * 0.5f * area;
  // The induced term squares the drag coefficient: a simplification the missiles are tuned with.
  const float induced = flight::safeRatio(q * cd * cd, aspectRatio * Mathp::kPi * e, 0);
  return {q * cl, q * cd + induced};
}

Vec3 EFM::GetTotalForceV3(const Vec2& forces, const Vec3& refer) const {
  const ab::Rigidbody* body = rig.get();
  if (!body) return Vec3::zero();
  const Vec3 v = body->velocity().normalized();
  return cross(v, refer) * forces.x - v * forces.y;
}

Vec2 EFM::FlowAngles(const Vec3& v) {
  return {std::atan2(v.z, v.y) * Mathp::kRad2Deg - kPlaneOffset, std::atan2(v.z, v.x) * Mathp::kRad2Deg - kPlaneOffset};
}

float EFM::gravity() const {
  auto* world = scene().findSystem<ab::PhysicsWorld>();
  return world ? world->gravity().length() : kStandardGravity;
}

void EFM::PhysicsUpdate() {
  ab::Rigidbody* body = rig.get();
  if (!body) return;
  const ab::Quat rotation = body->rotation();
  const Vec3 v = rotation.inverse() * body->velocity();
  const float speed = v.length();

  // At rest both read -90: the body then turns until it moves, as launched missiles always do.
  const Vec2 angles = FlowAngles(v);
  const float attack = angles.x, side = angles.y;

  const Vec3 sideForce = GetTotalForceV3(GetWingForces(side, wingArea, speed), rotation * Vec3::down());
  const Vec3 liftForce = GetTotalForceV3(GetWingForces(attack, wingArea, speed), rotation * Vec3::right());
  const ab::Entity* nozzle = engineVector.get();
  const Vec3 along = nozzle ? nozzle->transform().forward() : rotation * Vec3::forward();
  body->addForce(sideForce + liftForce + along * (static_cast<float>(thrust) * inputThrottle));

  // Slow bodies may use the full rate; fast ones are held to the load-factor limit.
  const float limit = speed > 0 ? ab::clamp(maxOverloadLimit * gravity() * kRateRad2Deg / speed, 0, rotateSpeed) : rotateSpeed;
  Vec3 command{rotateSpeed * inputRotate.x + (trim ? attack : 0.0f), rotateSpeed * inputRotate.y + (trim ? -side : 0.0f), 0};
  if (command.sqrLength() > limit * limit) command = command.normalized() * limit;

  // Weathervaning turns the nose towards the flight path at 1 deg/s per degree of angle.
  const Vec3 rate{attack - command.x, -side - command.y, -command.z};
  body->setAngularVelocity(rotation * (rate * kDeg2Rad));
}
