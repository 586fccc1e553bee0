#pragma once
// The simple flight model of symmetric airframes (missiles): one set of linear lift and drag
// coefficients for both planes, thrust along the body or a steerable nozzle, and a kinematic
// rotation law with an overload limit and an optional trim that cancels weathervaning.
#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/math/vec.hpp"
#include "game/flight/pressure_config.hpp"

namespace ab {
class Rigidbody;
}

class EFM : public ab::Component {
 public:
  // Local frame: x right, y up, z forward. Commands: x pitch (+ nose up), y yaw (+ nose left).
  ab::Ref<ab::Rigidbody> rig;      // the body on the same entity, taken at first enable
  ab::AssetRef<PressureConfig> pc;
  float rotateSpeed = 0;           // deg/s, largest commanded rate
  float maxOverloadLimit = 0;      // g, load-factor limit of the rate
  float wingArea = 0;              // m², of each plane
  float aspectRatio = 0;
  float e = 0;                     // Oswald factor
  float maxLiftCoefficient = 0;    // at maxAngleOfAttack
  float maxDragCoefficient = 0;    // at 90 deg
  float zeroDragCoefficient = 0;   // at 0 deg
  float maxAngleOfAttack = 0;      // deg, angle of maximum lift
  int thrust = 0;                  // N, written by the missile's motor stages
  ab::Vec3 inputRotate;            // -1..1: x pitch, y yaw; z is clamped and otherwise unused
  float inputThrottle = 0;         // 0..1
  bool trim = false;               // the command cancels the body's weathervaning
  ab::Ref<ab::Entity> engineVector;  // optional nozzle: thrust along its forward axis

  static constexpr float kRateRad2Deg = 57.29578f;  // the overload limit; the angle readings use Mathp's
  static constexpr float kDeg2Rad = 0.017453292f;
  static constexpr float kStallSpan = 90;         // deg past maxAngleOfAttack where lift is gone; drag peaks at 90

  // (lift, drag) in N of one plane at angle `g_angleOfAttack` (deg), area m², speed m/s,
  // in the air at the body's altitude.
  ab::Vec2 GetWingForces(float g_angleOfAttack, float g_wingArea, float g_velocity) const;
  // Rises linearly to +-max at g_maxAngleOfAttack, falls linearly to zero 90 deg later.
  static float LerpLiftCoefficient(float g_angleOfAttack, float g_maxCoefficient, float g_maxAngleOfAttack);
  // From the zero-angle value to the maximum at 90 deg, and held there.
  static float LerpDragCoefficient(float g_angleOfAttack, float g_maxCoefficient, float g_zeroCoefficient);
  // L along (v̂ × g_referVector), D against v̂, v̂ the body's flight direction (zero at rest).
  ab::Vec3 GetTotalForceV3(const ab::Vec2& g_forces, const ab::Vec3& g_referVector) const;
  // (angle of attack, side angle) in deg of a body-frame velocity, each measured in its own plane:
  // attack positive with the nose above the flight path, side positive with the nose right of it.
  // Both read -90 at rest.
  static ab::Vec2 FlowAngles(const ab::Vec3& localVelocity);
  void PhysicsUpdate();

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  float gravity() const;  // m/s², of the scene's physics world
};
