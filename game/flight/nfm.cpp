/*
 * Advances the aircraft once per fixed step. fixedUpdate reads the air into air_, shapes the stick
 * with stall push and trim, eases the actuators towards their commands, settles the ground state
 * and then runs PhysicsUpdate; load factor and parking follow. The force helpers take density,
 * Mach number and velocity from air_, so they are valid only after it has been refreshed in the
 * same step. The speed readouts and the level flight figures read the air afresh and do not depend
 * on it.
 */
#include "game/flight/nfm.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/math/scalar.hpp"
#include "game/core/mathp.hpp"
#include "game/flight/flight_numbers.hpp"

using ab::Vec2;
using ab::Vec3;

namespace {

constexpr float kPi = Mathp::kPi;
constexpr float kCommandClamp = 100;       // the eased steps clamp their raw delta first

// Moves `current` towards `target` by gain·error, at most `limit` per step.
float easedStep(float current, float target, float gain, float limit) {
  // With a gain of 1 the step equals the remaining error once that is below the limit, so the
  // target is hit exactly: limit 0.02 and 0.01 left moves 0.01. Smaller gains approach it ever
  // more slowly.
  return current + ab::clamp(ab::clamp((target - current) * gain, -kCommandClamp, kCommandClamp), -limit, limit);
}

}  // namespace

// Full thrust at or below sea level, about 0.71 at half of kThrustCeiling, and 0 from the ceiling
// up.
float NFM::thrustLapse(float alt) { return std::sin(ab::clamp01(1.0f - alt / kThrustCeiling) * kPi * 0.5f); }

const AirfoilConfig& NFM::airfoilOrDefault() const {
  // Static, so the returned reference stays valid after the call.
  static const AirfoilConfig defaults;
  return airfoil ? *airfoil : defaults;
}

NFM::Air NFM::readAir(const ab::Rigidbody& body) const {
  Air a;
  a.velocity = body.velocity();
  a.localVelocity = body.rotation().inverse() * a.velocity;
  a.speed = a.velocity.length();
  a.altitude = body.position().y;
  a.density = pc ? pc->GetPressure(a.altitude) : 0.0f;
  a.mach = a.speed / Mathp::GetMachNumberInAlt(a.altitude);
  // At a quarter of sea level density the indicated speed is half the true speed. The max keeps a
  // negative density out of the square root.
  a.indicated = a.speed * std::sqrt(std::max(a.density, 0.0f) / kSeaLevelDensity);
  return a;
}

float NFM::indicatedSpeed() const {
  const ab::Rigidbody* body = rig.get();
  return body && pc ? readAir(*body).indicated : 0.0f;
}

float NFM::machNumber() const {
  const ab::Rigidbody* body = rig.get();
  return body ? readAir(*body).mach : 0.0f;
}

void NFM::start() {
  if (ab::Rigidbody* body = rig.get()) body->centerOfMass = Vec3::zero();
  // Only provisional: the first fixedUpdate with a body and pressure table replaces it from the
  // wheel contacts. Destory is kept.
  if (fmState != FlightModelState::Destory) fmState = FlightModelState::OnAir;
  levelFlightDrag.x = GetLevelFlightDrag(maxLevelFlightSpeed.x, 0);
  // Recomputed on every start, overwriting authored values. trunc drops the fraction: 333 m/s
  // gives 266.
  maxLevelFlightZeroDragSpeed.x = std::trunc(0.8f * maxLevelFlightSpeed.x);
  levelFlightDrag.y = GetLevelFlightDrag(maxLevelFlightSpeed.y, static_cast<int>(kLevelReadoutAlt));
  maxLevelFlightZeroDragSpeed.y = std::trunc(0.6f * maxLevelFlightSpeed.y);
}

float NFM::GetLevelFlightDrag(float speed, int alt) const {
  const float altitude = static_cast<float>(alt);
  const float rho = pc ? pc->GetPressure(altitude) : 0.0f;
  const Vec2 c = airfoilOrDefault().GetCoefficient(0.5f, speed / Mathp::GetMachNumberInAlt(altitude), 0);
  // The result is the thrust left after wing drag at 0.5 degrees angle of attack: 100000 of thrust
  // against 60000 of drag leaves 40000. It is negative when the wing drag is larger.
  return thrustLapse(altitude) * static_cast<float>(thrust) -
         speed * speed * (rho * 0.5f) * (wingArea.x + wingArea.y) * c.y;
}

Vec3 NFM::GetRealInputValue(const Vec3& input, const Vec3& real, float respond, const Vec3& inertance) {
  Vec3 out;
  for (int i = 0; i < 3; ++i) {
    // Inertance sets the gain per axis and respond caps the step. From 0 towards 1 with inertance
    // 0.1 and respond 0.05, the surface moves 0.05. An inertance of 0 holds it still.
    float d = ab::clamp((input[i] - real[i]) * inertance[i], -kCommandClamp, kCommandClamp);
    d = ab::clamp(d, -respond, respond);
    out[i] = ab::clamp(real[i] + d, -1, 1);
  }
  return out;
}

Vec2 NFM::GetWingForces(float angleOfAttack, float area, float speed, float deflection) const {
  const AirfoilConfig& foil = airfoilOrDefault();
  const Vec2 c = foil.GetCoefficient(angleOfAttack, air_.mach, deflection);
  const float ar = aspectRatio + (aspectRatioWhenMaxSweepBack - aspectRatio) * ab::clamp01(wingSweepBack);
  // Finite-wing lift slope, plus cross-flow lift on the section seen broadside.
  const float crossFlow = std::sin(angleOfAttack * kDeg2Rad);
  // The finite span reduces section lift: an aspect ratio of 6 divides by 1.33, so 1.0 becomes
  // 0.75. At 30 degrees the cross-flow term adds a quarter of airfoilRefVl.
  const float cl = flight::safeRatio(c.x, 2.0f / ar + 1.0f, 0) + crossFlow * crossFlow * foil.airfoilRefVl;
  const float q = speed * speed * air_.density * 0.5f * area;
  const float induced = flight::safeRatio(q * cl * cl, ar * kPi * e, 0);
  // x is lift and y is drag, the order GetTotalForceV3 expects.
  return {q * cl, q * c.y + induced};
}

float NFM::GetPressure(float speed) const { return 0.5f * air_.density * speed * speed; }

Vec3 NFM::GetTotalForceV3(const Vec2& forces, const Vec3& refer) const {
  const Vec3 v = air_.velocity.normalized();
  // Lift acts at right angles to both the motion and refer, drag against the motion. Flying along
  // +z with refer along +x, lift points along +y.
  return cross(v, refer) * forces.x - v * forces.y;
}

void NFM::fixedUpdate() {
  ab::Rigidbody* body = rig.get();
  if (!body || !pc) return;
  air_ = readAir(*body);
  const AirfoilConfig& foil = airfoilOrDefault();
  const float alpha = Mathp::Angle(air_.localVelocity).x;

  inputRotate.x = ab::clamp(inputRotate.x, -1, 1);
  // Stall warning: from 75 % of the stall angle the stick is pushed back towards the flight path.
  const float push = ab::clamp((flight::safeRatio(std::fabs(alpha), foil.airfoilBeforeStallMaxAngleOfAttack, 0) - kStallWarningOnset) *
                                kStallWarningGain, 0, kStallWarningCap);
  // The sign follows alpha, so the push reduces the angle of attack in both directions.
  inputRotate.x -= (alpha >= 0 ? 1.0f : -1.0f) * push;
  // Pitch trim is added in every trim mode; yaw and roll trim only in fullTrim.
  inputRotate.x += trim.x;
  if (trimState == TrimMode::fullTrim) {
    inputRotate.y += trim.y;
    inputRotate.z += trim.z;
  }
  // Push and trim can carry the sum past full deflection, so it is limited again before the
  // surfaces follow it.
  for (int i = 0; i < 3; ++i) inputRotate[i] = ab::clamp(inputRotate[i], -1, 1);

  realInputRotate = GetRealInputValue(inputRotate, realInputRotate, respondSpeed, rudderInertance * stallRate);
  moveActuators();

  const bool grounded = anyWheelGrounded();
  // Destory is final here: wheel contact does not bring the aircraft back to a flying state.
  if (fmState != FlightModelState::Destory)
    fmState = grounded ? FlightModelState::OnGround : FlightModelState::OnAir;

  PhysicsUpdate();

  Vec3 gravity{0, -kStandardGravity, 0};
  if (auto* world = scene().findSystem<ab::PhysicsWorld>()) gravity = world->gravity();
  const Vec3 velocity = body->velocity();
  // Subtracting gravity gives the load felt on board: steady level flight reads 1 g upwards, free
  // fall 0.
  const Vec3 accel = (velocity - lastVelocity) / time().fixedDeltaTime - gravity;
  gForce = body->rotation().inverse() * accel / std::max(std::fabs(gravity.y), 1e-6f);
  lastVelocity = velocity;

  realInputRotateFof = realInputRotate * kFofWeight + realInputRotateFof * (1.0f - kFofWeight);

  // Freezing keeps a standing aircraft from creeping. Throttle above kParkingThrottle releases it
  // on the next fixed step, and a destroyed one stays frozen.
  const bool parked = fmState == FlightModelState::OnGround && air_.speed < kParkingSpeed &&
                      inputThrottle <= kParkingThrottle;
  body->constraints = parked || fmState == FlightModelState::Destory ? ab::RigidbodyConstraints::FreezeAll
                                                                       : ab::RigidbodyConstraints::None;
}

void NFM::moveActuators() {
  realInputRotateWheel = ab::clamp(easedStep(realInputRotateWheel, inputRotate.y, kWheelSteerGain, kWheelSteerStep), -1, 1);
  engineSpeed = ab::clamp01(easedStep(engineSpeed, inputThrottle, kSpoolGain, kSpoolStep));
  // Flaps go by indicated airspeed, the gear by true speed, both against the same limit.
  const float flapTarget = air_.indicated < flapLimitSpeed ? inputFlap : 0.0f;
  realInputFlap = ab::clamp01(easedStep(realInputFlap, flapTarget, 1, kFlapStep));
  const float gearTarget = air_.speed < flapLimitSpeed && inputGear ? 1.0f : 0.0f;
  realInputGear = ab::clamp01(easedStep(realInputGear, gearTarget, 1, kGearStep));
  // Follows Mach number directly without easing: 0 up to Mach 0.5, 0.5 at 0.75 and fully swept
  // from Mach 1.
  wingSweepBack = hasVariableSweepBackWing ? ab::clamp01((air_.mach - 0.5f) * 2.0f) : 0.0f;
}

// Also sets brake and motor torque, so the loop must visit every wheel and cannot return at the
// first contact.
bool NFM::anyWheelGrounded() {
  bool grounded = false;
  const float brake = inputThrottle > kBrakeReleaseThrottle ? 0.0f : kIdleBrakeTorque;
  for (auto& ref : landingGears) {
    ab::WheelCollider* wheel = ref.get();
    if (!wheel) continue;
    wheel->brakeTorque = brake;
    wheel->motorTorque = kMotorTorque;
    grounded = grounded || wheel->isGrounded();
  }
  return grounded;
}
