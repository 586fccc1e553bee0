/*
 * Registers a suspension wheel with the physics world and turns the contact state kept from the
 * last step into a ground hit and a pose for drawing.
 */
#include "engine/physics/wheel_collider.hpp"

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace ab {

void WheelCollider::onEnable() { scene().system<PhysicsWorld>().add(*this); }

void WheelCollider::onDisable() {
  if (auto* w = scene().findSystem<PhysicsWorld>()) w->remove(*this);
  // Forgets the contact, so a wheel enabled again does not derive a damping rate from an old
  // compression.
  grounded_ = false;
  hadContact_ = false;
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
  const Transform& t = transform();
  // With 0.5 m of travel, 0.2 m of compression hangs the wheel 0.3 m below the top; in the air it
  // hangs at full travel.
  const float travel = grounded_ ? std::clamp(suspensionDistance - compression_, 0.0f, suspensionDistance)
                                 : suspensionDistance;
  position = t.transformPoint(center) - t.up() * travel;
  // Applied right to left: spin about the axle, then steer, then the entity's rotation.
  rotation = t.rotation() * Quat::angleAxis(steerAngle, Vec3::up()) * Quat::angleAxis(spinDeg_, Vec3::right());
}

Rigidbody* WheelCollider::attachedRigidbody() const { return entity().getComponentInParent<Rigidbody>(); }

}  // namespace ab
