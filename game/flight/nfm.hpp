#pragma once
// The aircraft flight model. Each fixed step it moves the control surfaces, engine, flaps, gear
// and wing sweep towards the commands, adds lift, drag and thrust to the body and writes the
// body's angular velocity directly: rotation is kinematic, translation is integrated by physics.
#include <vector>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/math/vec.hpp"
#include "game/flight/airfoil_config.hpp"
#include "game/flight/pressure_config.hpp"

namespace ab {
class Rigidbody;
class WheelCollider;
}  // namespace ab

class NFM : public ab::Component {
 public:
  enum class FlightModelState : int32_t { OnGround = 0, OnAir = 1, Destory = 2 };
  enum class TrimMode : int32_t { nonTrim = 0, onlyPitchTrim = 1, fullTrim = 2 };

  // Local frame: x right, y up, z forward. Stick: x pitch (+ nose up), y yaw (+ nose left), z roll (+ right).
  ab::Ref<ab::Rigidbody> rig;
  // Every wheel of the aircraft; 0 (nose) aligns pitch on the ground, 1 and 2 (mains) align roll.
  std::vector<ab::Ref<ab::WheelCollider>> landingGears;
  ab::AssetRef<PressureConfig> pc;
  ab::Vec2 maxLevelFlightSpeed;  // m/s, x at sea level, y at 12000 m
  ab::Vec2 maxLevelFlightZeroDragSpeed;  // start-up read-out: 0.8 x and 0.6 y of the above, truncated
  ab::Vec2 levelFlightDrag;      // start-up read-out: thrust surplus at the above speeds, N
  ab::Vec3 rotateSpeed;          // deg/s: pitch, yaw, roll
  float maxOverload = 12;        // g
  ab::Vec2 aligningRate;         // deg/s per deg: x pitch towards the flight path, y yaw against sideslip
  ab::Vec2 wingArea;             // m²: x wing, y vertical surfaces
  float wingClzAngle = 0;        // deg, wing incidence
  float aspectRatio = 0;
  float aspectRatioWhenMaxSweepBack = 0;
  float e = 0;                   // Oswald efficiency
  float flapLimitSpeed = 0;      // m/s: flaps (indicated) and gear (true speed) retract above it
  ab::AssetRef<AirfoilConfig> airfoil;
  float respondSpeed = 0;        // full-travel units per step
  ab::Vec3 rudderInertance;      // gain of surface movement: pitch, yaw, roll
  float rudderLimitSpeed = 0;    // m/s indicated: authority falls off above it
  int thrust = 0;                // N
  int baseWeight = 0;            // kg, empty
  ab::Vec3 inputRotate;          // -1..1, written back trimmed and clamped
  float inputThrottle = 0;       // 0..1
  float inputFlap = 0;           // 0..1
  bool inputGear = false;        // down
  bool hasVariableSweepBackWing = false;
  float wingSweepBack = 0;       // 0..1
  ab::Vec3 realInputRotate;      // control-surface positions, -1..1
  ab::Vec3 realInputRotateFof;   // low-passed realInputRotate
  ab::Vec3 trim;                 // command that cancels next step's weathervane
  float realInputRotateWheel = 0;  // nose-wheel steering, -1..1
  float engineSpeed = 0;         // spool, 0..1
  float realInputFlap = 0;       // 0..1
  float realInputGear = 0;       // 0..1, 1 down
  float stallRate = 0;           // 0..1
  ab::Vec3 gForce;               // g, body axes
  ab::Vec3 lastVelocity;         // m/s
  TrimMode trimState = TrimMode::nonTrim;
  FlightModelState fmState = FlightModelState::OnGround;
  ab::Vec3 animRotate;           // surface deflections for animation: pitch, yaw, roll

  static constexpr float kSeaLevelDensity = 1.225f;  // kg/m³, for indicated airspeed
  static constexpr float kFullFlapDeflection = 25;   // deg
  static constexpr float kRudderProbeDeflection = 25;   // deg
  static constexpr float kAileronProbeDeflection = 30;  // deg
  static constexpr float kAuthoritySpeedOffset = 30;    // m/s
  static constexpr float kStallWarningOnset = 0.75f;    // of the stall angle
  static constexpr float kStallWarningGain = 4;
  static constexpr float kStallWarningCap = 2;
  static constexpr float kSpoolGain = 0.05f;
  static constexpr float kSpoolStep = 0.002f;     // per step
  static constexpr float kFlapStep = 0.01f;       // per step
  static constexpr float kGearStep = 0.02f;       // per step
  static constexpr float kWheelSteerGain = 0.03f;
  static constexpr float kWheelSteerStep = 0.03f;  // per step
  static constexpr float kThrustBreakSpool = 0.8f;
  static constexpr float kThrustBelowBreak = 0.35f;  // of thrust, at most, below the break
  static constexpr float kThrustCeiling = 20000;     // m: no thrust above
  static constexpr float kFofWeight = 0.05f;
  static constexpr float kIdleBrakeTorque = 5000;    // N·m
  static constexpr float kBrakeReleaseThrottle = 0.01f;
  static constexpr float kMotorTorque = 0.1f;        // N·m
  static constexpr float kParkingSpeed = 1;          // m/s
  static constexpr float kParkingThrottle = 0.1f;
  static constexpr float kGroundRayLength = 100;     // m
  static constexpr float kWheelSteerRate = 27.5f;    // deg/s at its peak
  static constexpr float kWheelSteerFadeSpeed = 15;  // m/s: no steering at 0 and from here on
  static constexpr float kStillOnGroundSpeed = 2;    // m/s: no weathervane below it on the ground
  static constexpr float kLevelReadoutAlt = 12000;   // m
  static constexpr float kStandardGravity = 9.81f;   // m/s², when the scene has no physics world
  static constexpr float kDeg2Rad = 0.017453292f;
  static constexpr float kRad2Deg = 57.29578f;

  float disEngineSpeed() const { return engineSpeed; }
  // Equivalent airspeed V·sqrt(ρ/1.225), m/s. 0 without a body or density curve.
  float indicatedSpeed() const;
  float machNumber() const;

  // Full thrust at sea level, none from kThrustCeiling up.
  static float thrustLapse(float alt);

  float GetLevelFlightDrag(float maxLevelFlightSpeed, int alt) const;
  static ab::Vec3 GetRealInputValue(const ab::Vec3& g_inputValue, const ab::Vec3& g_realInputValue,
                                    float g_respondSpeed, const ab::Vec3& g_rudderInertance);
  // (lift, drag) in N of one surface at the aircraft's altitude and Mach number.
  ab::Vec2 GetWingForces(float g_angleOfAttack, float g_wingArea, float g_velocity, float g_rudderInput) const;
  float GetPressure(float g_velocity) const;
  ab::Vec3 GetTotalForceV3(const ab::Vec2& g_forces, const ab::Vec3& g_referVector) const;
  void PhysicsUpdate();

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  // Air data of the current step, read once from the body before anything moves it.
  struct Air {
    ab::Vec3 velocity;       // m/s, world
    ab::Vec3 localVelocity;  // m/s, aircraft frame
    float speed = 0;         // m/s
    float altitude = 0;      // m
    float density = 0;       // kg/m³
    float mach = 0;
    float indicated = 0;     // m/s
  };
  Air readAir(const ab::Rigidbody& body) const;
  const AirfoilConfig& airfoilOrDefault() const;
  void moveActuators();
  void groundAlignment(ab::Vec3& aligning) const;
  bool anyWheelGrounded();

  Air air_;
};
