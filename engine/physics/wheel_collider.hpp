#pragma once
// A ray-cast suspension that pushes its Rigidbody (the nearest one on its entity or a parent).
// The entity's position is the suspension's top; the ray runs down its up axis.
#include "engine/core/component.hpp"
#include "engine/math/quat.hpp"
#include "engine/math/vec.hpp"

namespace ab {

class Collider;
class Rigidbody;

struct WheelHit {
  Vec3 point;        // contact on the ground
  Vec3 normal;       // ground normal
  Vec3 forwardDir;   // rolling direction on the ground
  Vec3 sidewaysDir;  // across the tread
  float force = 0;          // N, suspension load
  float forwardSlip = 0;    // m/s, ground speed along forwardDir
  float sidewaysSlip = 0;   // m/s, ground speed along sidewaysDir
  Collider* collider = nullptr;  // the ground; valid during this frame
};

// Defaults suit one of three wheels under a 10-t jet.
class WheelCollider : public Component {
 public:
  Vec3 center;                     // m, local offset of the suspension top
  float radius = 0.4f;             // m
  float suspensionDistance = 0.5f; // m of travel
  float spring = 250000;           // N/m
  float damper = 25000;            // N·s/m
  float targetPosition = 0.5f;     // 0 extended … 1 compressed: where the spring starts to push
  float mass = 50;                 // kg, wheel and tyre
  float brakeTorque = 0;           // N·m
  float motorTorque = 0;           // N·m, positive drives forward
  float steerAngle = 0;            // deg about the wheel's up, positive turns right
  float forwardFriction = 1;       // grip along the tread, times the load
  float sidewaysFriction = 1;      // grip across the tread, times the load
  float rollingResistance = 0.015f;// fraction of the load

  bool isGrounded() const { return grounded_; }
  // False (and `hit` untouched) when the wheel is in the air.
  bool getGroundHit(WheelHit& hit) const;
  float rpm() const { return rpm_; }
  // Where to draw the wheel: centre on the compressed suspension, rotation with steer and spin.
  void getWorldPose(Vec3& position, Quat& rotation) const;
  Rigidbody* attachedRigidbody() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  bool grounded_ = false;
  WheelHit hit_;
  float rpm_ = 0;
  float spinDeg_ = 0;       // drawn spin angle
  float compression_ = 0;   // m, last step
  bool hadContact_ = false; // compression_ is from a contact, so its rate means something
};

}  // namespace ab
