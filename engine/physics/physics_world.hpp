#pragma once
// The physics of one scene: `scene.system<PhysicsWorld>()`. After every component's fixed hook it
// steps the bodies by exactly one fixed step, writes their poses back to the transforms, then
// delivers the step's buffered contacts (so handlers see final poses and may move things).
// Changes the game makes to transforms between steps reach the bodies at the next step.
// Single-threaded and deterministic: the same inputs give the same results, bit for bit.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/scene_system.hpp"
#include "engine/math/vec.hpp"
#include "engine/physics/layers.hpp"

namespace ab {

class Scene;
class Entity;
class Transform;
class Collider;
class Rigidbody;
class WheelCollider;

// Whether a query reports trigger colliders.
enum class TriggerMode { Ignore, Collide };

// What "no length limit" means for a query.
inline constexpr float kMaxQueryDistance = 200000;  // m

// Pointers are valid for the rest of the frame; keep a Ref<> to hold on to them longer.
struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;  // m from the origin along the direction (for sphere casts: of the sphere's centre)
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, if any
  Entity* entity() const;          // the collider's entity
  // The body's transform when there is a body, otherwise the collider's.
  Transform* transform() const;
};

class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Scene& scene() const { return scene_; }
  Vec3 gravity() const { return gravity_; }
  void setGravity(const Vec3& g) { gravity_ = g; }

  // First hit along the ray within maxDistance. `direction` need not be unit length.
  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask, RaycastHit& out,
               TriggerMode triggers = TriggerMode::Collide);
  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kMaxQueryDistance,
               uint32_t layerMask = kDefaultRaycastLayers, TriggerMode triggers = TriggerMode::Collide);
  // Every collider along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kMaxQueryDistance,
                                     uint32_t layerMask = kDefaultRaycastLayers,
                                     TriggerMode triggers = TriggerMode::Collide);
  // First collider a sphere of `radius` touches when moved from origin along direction.
  // Colliders the sphere already overlaps at the origin are not reported.
  bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, uint32_t layerMask,
                  RaycastHit& out, TriggerMode triggers = TriggerMode::Collide);
  // Colliders that touch or lie within the sphere, in the order they were enabled.
  std::vector<Collider*> overlapSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                       TriggerMode triggers = TriggerMode::Collide);

  // Every enabled collider, in the order they were enabled. Pointers are valid until the set
  // changes; colliderSetVersion() moves whenever one is enabled or disabled, so a caller that keeps
  // a filtered copy can tell when to refresh it instead of walking the set every step.
  void collectColliders(std::vector<Collider*>& out) const;
  uint64_t colliderSetVersion() const { return colliderSetVersion_; }

  // 0..1: how far the frame is between the last fixed step and the next, for interpolated drawing.
  float interpolationAlpha() const { return alpha_; }

  void fixedStep(float dt) override;
  void frame(float dt) override;
  void entityDestroyed(Entity& e) override;

  struct Impl;  // the Bullet side, defined inside engine/physics only

 private:
  friend class Rigidbody;
  friend class Collider;
  friend class WheelCollider;

  void add(Rigidbody& b);
  void remove(Rigidbody& b);
  void add(Collider& c);
  void remove(Collider& c);
  void add(WheelCollider& w);
  void remove(WheelCollider& w);

  Scene& scene_;
  Vec3 gravity_{0, -9.81f, 0};
  float alpha_ = 1;
  double sinceStep_ = 0;
  uint64_t colliderSetVersion_ = 0;  // s of frame time since the last fixed step
  std::unique_ptr<Impl> impl_;
};

}  // namespace ab
