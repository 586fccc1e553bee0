// The force and rotation half of the flight model's fixed step.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/math/scalar.hpp"
#include "game/core/mathp.hpp"
#include "game/flight/flight_numbers.hpp"
#include "game/flight/nfm.hpp"

using ab::Vec2;
using ab::Vec3;

namespace {

constexpr float kPi = Mathp::kPi;
constexpr float kPitchAuthorityDivisor = 15;  // q·S/(m·15): dynamic pressure that gives full pitch authority
constexpr float kYawAuthorityGain = 4;
constexpr float kRollFadeAngle = 60;          // deg of angle of attack where roll authority is gone
constexpr float kPitchCouplingDivisor = 7;    // yawing drops the nose a little
constexpr float kRollCouplingDivisor = -3;    // pulling while rolling yaws a little
constexpr float kLevelAngle = 90;             // deg: what the alignment angles read on level ground
constexpr float kMainWheelWeight = 0.5f;      // wheel 1 counts half as much as wheel 2

}  // namespace

// Needs air_ filled for this step beforehand. Lift per kilogram becomes control authority,
// authority becomes turn rates, and the forces are added before the rates are set. Without a body
// it returns with trim, stallRate and animRotate unchanged.
void NFM::PhysicsUpdate() {
  ab::Rigidbody* body = rig.get();
  if (!body) return;
  const ab::Quat rotation = body->rotation();
  const Vec3 up = rotation * Vec3::up();
  const Vec3 right = rotation * Vec3::right();
  const Vec3 forward = rotation * Vec3::forward();

  const float v = air_.speed;
  const Vec2 angles = Mathp::Angle(air_.localVelocity);
  const float alpha = angles.x, beta = angles.y;
  // Authority is probed at the speed above 30 m/s, so at 100 m/s the probes see 70 and at 30 or
  // less they see 0.
  const float v30 = std::max(v - kAuthoritySpeedOffset, 0.0f);
  const float mass = body->mass;

  const Vec2 wing = GetWingForces(alpha + wingClzAngle, wingArea.x, v, realInputFlap * kFullFlapDeflection);
  const Vec2 fin = GetWingForces(beta, wingArea.y, v, 0);
  const float stallLift = GetWingForces(alpha, wingArea.x, v30, 0).x;
  const float yawLift = GetWingForces(beta, wingArea.y, v30, flight::signum(realInputRotate.y) * kRudderProbeDeflection).x;
  const float rollLiftA = GetWingForces(alpha, wingArea.x, v30, flight::signum(realInputRotate.z) * kAileronProbeDeflection).x;
  // Both aileron directions are probed and their lifts summed, so rolling left or right at the
  // same angle of attack gets the same authority.
  const float rollLiftB = GetWingForces(alpha, wingArea.x, v30, flight::signum(-realInputRotate.z) * kAileronProbeDeflection).x;

  // With q 5000 Pa, 30 m² and 20000 kg this is 150000 / 300000 = 0.5.
  const float pitchAuth = ab::clamp01(flight::safeRatio(GetPressure(v) * wingArea.x, mass * kPitchAuthorityDivisor, 0));
  const float yawAuth = ab::clamp01(flight::safeRatio(std::fabs(yawLift), mass, 0) * kYawAuthorityGain);
  // Compares degrees of sideslip with the yaw rate's number: 5 deg against a rate of 20 leaves
  // 0.75, and 20 deg or more leaves no yaw authority.
  const float sideslip = ab::clamp01(1.0f - flight::safeRatio(std::fabs(beta), rotateSpeed.y, 0));
  // Reaches 1 once the probed lift is 1 N per kg, so it rises as the wing starts to carry and
  // falls back when lift is lost.
  stallRate = ab::clamp01(flight::safeRatio(std::fabs(stallLift), mass, 0));
  const float rollAuth = ab::clamp01(flight::safeRatio(flight::safeRatio(std::fabs(rollLiftA) + std::fabs(rollLiftB), mass, 0), wingArea.x, 0));
  // Zero speed means no fall-off: both ratios take their clamp.
  const float speedFactor = ab::clamp01(flight::safeRatio(rudderLimitSpeed, air_.indicated, 1)) * ab::clamp01(flight::safeRatio(1, air_.mach, 1));
  const float weathervane = yawAuth * sideslip;

  const Vec3 sideForce = GetTotalForceV3(fin, -up);
  const Vec3 wingForce = GetTotalForceV3(wing, right);

  const float maxThrust = static_cast<float>(thrust);
  // The curve jumps at the break: with 100000 N, spool 0.8 gives 35000 N and 0.81 gives 81000 N.
  const float t = engineSpeed > kThrustBreakSpool ? engineSpeed * maxThrust
                                                  : engineSpeed / kThrustBreakSpool * (maxThrust * kThrustBelowBreak);
  const float lapse = thrustLapse(air_.altitude);

  Vec3 aligning;
  if (!(v < kStillOnGroundSpeed && fmState == FlightModelState::OnGround))
    aligning = {alpha * aligningRate.x * stallRate, -(weathervane * beta * aligningRate.y), 0};
  // Taken before groundAlignment adds to aligning, so trim never holds ground levelling or wheel
  // steering.
  trim = {flight::safeRatio(aligning.x, rotateSpeed.x, 0), flight::safeRatio(aligning.y, rotateSpeed.y, 0), 0};

  if (fmState == FlightModelState::OnGround) groundAlignment(aligning);

  const float gamma = ab::angle(forward, air_.velocity);
  const float gravity = [&] {
    auto* world = scene().findSystem<ab::PhysicsWorld>();
    return world ? world->gravity().length() : kStandardGravity;
  }();
  // Turning at n g needs n·g/v rad/s: 12 g at 200 m/s is about 33.7 deg/s, plus gamma. At rest the
  // limit is infinite, leaving rotateSpeed.x to bound the rate.
  const float overload = v > 0 ? maxOverload * gravity * kRad2Deg / v + gamma : std::numeric_limits<float>::infinity();
  const float maxPitchRate = ab::clamp(speedFactor * rotateSpeed.x, -overload, overload);

  float roll = 0;
  if (fmState != FlightModelState::OnGround)
    roll = ab::clamp01(1.0f - Mathp::Smoothness(std::fabs(alpha) / kRollFadeAngle)) * realInputRotate.z * rollAuth * rotateSpeed.z -
           (realInputRotate.x + 0.5f) * rotateSpeed.y * realInputRotateFof.y;

  animRotate = {speedFactor * ab::clamp(realInputRotate.x, -pitchAuth, pitchAuth), speedFactor * realInputRotate.y,
                speedFactor * realInputRotate.z};

  // Comes before the Destory return, so a destroyed aircraft still gets lift, drag and thrust
  // while its rotation is left to physics.
  body->addForce(wingForce + sideForce + forward * t * lapse);
  if (fmState == FlightModelState::Destory) return;

  // Stick terms are subtracted because positive x is nose down and positive y nose right. The fabs
  // makes yaw to either side lower the nose: rotateSpeed.x 35 at full authority and full yaw gives
  // 5 deg/s.
  const Vec3 rate{
      aligning.x - (realInputRotate.x * pitchAuth * maxPitchRate -
                    std::fabs(pitchAuth * rotateSpeed.x * realInputRotateFof.y / kPitchCouplingDivisor)),
      aligning.y - (realInputRotate.y * weathervane * speedFactor * rotateSpeed.y +
                    realInputRotate.x * rotateSpeed.y * realInputRotateFof.z * rollAuth / kRollCouplingDivisor),
      aligning.z - roll};
  // The rate is in body axes and deg/s; the body takes world axes and rad/s.
  body->setAngularVelocity(rotation * (rate * kDeg2Rad));
}

// On the ground the nose wheel's ray levels the pitch, the main wheels' rays level the roll,
// and the nose wheel steers, strongest at a walking taxi speed.
void NFM::groundAlignment(Vec3& aligning) const {
  auto* world = scene().findSystem<ab::PhysicsWorld>();
  const ab::Rigidbody* body = rig.get();
  if (!world || !body) return;
  const ab::Quat rotation = body->rotation();
  const ab::Quat toLocal = rotation.inverse();
  const Vec3 down = rotation * Vec3::down();
  const uint32_t mask = 1u << ab::kDefaultLayer;

  // A wheel that is missing or whose ray finds nothing reads as level.
  const ab::Rigidbody* groundBody = nullptr;
  // Only the nose wheel's hit sets groundBody, which is the reference for taxi speed below.
  auto groundNormal = [&](size_t i, bool first) {
    const ab::WheelCollider* wheel = i < landingGears.size() ? landingGears[i].get() : nullptr;
    ab::RaycastHit hit;
    if (!wheel || !world->raycast(wheel->transform().position(), down, kGroundRayLength, mask, hit)) return -down;
    if (first) groundBody = hit.rigidbody;
    return hit.normal;
  };

  const Vec3 l0 = toLocal * cross(rotation * Vec3::right(), groundNormal(0, true));
  // With the nose 5 deg high this reads 95, which turns into a nose-down correction.
  const float pitchAngle = std::atan2(l0.z, l0.y) * kRad2Deg;
  // The sum needs no normalising, since atan2 below uses only the ratio of components.
  const Vec3 m = groundNormal(2, false) + groundNormal(1, false) * kMainWheelWeight;
  const Vec3 a = toLocal * cross(rotation * Vec3::back(), m);
  const float rollAngle = std::atan2(a.x, a.y) * kRad2Deg;

  // Speed is measured against the surface, so an aircraft parked on a moving body does not steer.
  const float groundSpeed = groundBody ? (air_.velocity - groundBody->velocity()).length() : air_.speed;
  // Half a sine wave: 0 at rest, 1 at 7.5 m/s, 0 again at 15.
  const float j = std::sin(ab::clamp01(groundSpeed / kWheelSteerFadeSpeed) * kPi);
  const float k = std::sin(realInputRotateWheel * kPi * 0.5f);
  // The complement of the stallRate factor in PhysicsUpdate: pitch control passes from the ground
  // to the airflow as lift builds.
  aligning.x += (pitchAngle - kLevelAngle) * aligningRate.x * (1.0f - stallRate);
  aligning.y -= kWheelSteerRate * j * k;
  // Closes at 1 deg/s per degree of bank, without aligningRate.
  aligning.z -= rollAngle - kLevelAngle;
}
