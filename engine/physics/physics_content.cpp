/*
 * Tells the content registry which fields of the physics components can be authored, and under
 * which names. Enumerations are registered first, then the rigid body whose fields use them, then
 * the box, sphere and capsule colliders through a shared helper, and last the wheel. The strings
 * are the keys content refers to, so renaming one breaks content that uses it, even if the C++
 * member keeps its name.
 */
#include "engine/physics/physics_content.hpp"

#include "engine/content/registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace ab {

namespace {
// Binds the members that the collider shapes inherit from Collider, then hands back the same
// builder so the caller can chain the fields of its own shape. It takes a non-const reference,
// which is why callers keep the builder in a named variable.
template <class T>
TypeBuilder<T>& colliderFields(TypeBuilder<T>& b) {
  // A compound shape is several colliders on one entity.
  return b.allowMany()
      .field("center", &Collider::center)
      .field("isTrigger", &Collider::isTrigger)
      .field("friction", &Collider::friction)
      .field("bounciness", &Collider::bounciness);
}
}  // namespace

void registerPhysicsContent(ContentRegistry& r) {
  using C = RigidbodyConstraints;
  // The last three names are unions of the single flags: FreezePosition is 2 + 4 + 8 = 14,
  // FreezeRotation is 16 + 32 + 64 = 112, and FreezeAll is 126. A flag added to the enum needs an
  // entry here before content can name it.
  r.enumeration<C>("RigidbodyConstraints",
                   {{"None", C::None},
                    {"FreezePositionX", C::FreezePositionX},
                    {"FreezePositionY", C::FreezePositionY},
                    {"FreezePositionZ", C::FreezePositionZ},
                    {"FreezeRotationX", C::FreezeRotationX},
                    {"FreezeRotationY", C::FreezeRotationY},
                    {"FreezeRotationZ", C::FreezeRotationZ},
                    {"FreezePosition", C::FreezePosition},
                    {"FreezeRotation", C::FreezeRotation},
                    {"FreezeAll", C::FreezeAll}});
  r.enumeration<RigidbodyInterpolation>(
      "RigidbodyInterpolation",
      {{"None", RigidbodyInterpolation::None}, {"Interpolate", RigidbodyInterpolation::Interpolate}});
  r.enumeration<CollisionDetectionMode>(
      "CollisionDetectionMode",
      {{"Discrete", CollisionDetectionMode::Discrete}, {"Continuous", CollisionDetectionMode::Continuous}});

  // Mass must be above zero because the step divides impulses by it. The inertia tensor has no
  // such limit, since negative components ask for a derived value and zeros turn off rotation by
  // torque. Velocities are runtime state and are not authored.
  r.component<Rigidbody>("Rigidbody")
      .field("mass", &Rigidbody::mass, FieldLimits::above(0))
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("constraints", &Rigidbody::constraints)
      .field("interpolation", &Rigidbody::interpolation)
      .field("collisionDetectionMode", &Rigidbody::collisionDetectionMode)
      .field("centerOfMass", &Rigidbody::centerOfMass)
      .field("inertiaTensor", &Rigidbody::inertiaTensor);

  auto box = r.component<BoxCollider>("BoxCollider");
  colliderFields(box).field("size", &BoxCollider::size, FieldLimits::above(0));
  auto sphere = r.component<SphereCollider>("SphereCollider");
  colliderFields(sphere).field("radius", &SphereCollider::radius);
  auto capsule = r.component<CapsuleCollider>("CapsuleCollider");
  colliderFields(capsule)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);

  // WheelCollider derives from Component and not from Collider, so the shared helper cannot serve
  // it: it binds its own center and has no trigger flag, friction or bounciness.
  r.component<WheelCollider>("WheelCollider")
      .field("center", &WheelCollider::center)
      .field("radius", &WheelCollider::radius)
      .field("suspensionDistance", &WheelCollider::suspensionDistance)
      .field("spring", &WheelCollider::spring)
      .field("damper", &WheelCollider::damper)
      .field("targetPosition", &WheelCollider::targetPosition)
      .field("mass", &WheelCollider::mass, FieldLimits::above(0))
      .field("brakeTorque", &WheelCollider::brakeTorque)
      .field("motorTorque", &WheelCollider::motorTorque)
      .field("steerAngle", &WheelCollider::steerAngle)
      .field("forwardFriction", &WheelCollider::forwardFriction)
      .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
      .field("rollingResistance", &WheelCollider::rollingResistance);
}

}  // namespace ab
