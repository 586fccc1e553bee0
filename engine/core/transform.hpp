#pragma once
// An entity's place in the world and in the hierarchy.
#include <vector>

#include "engine/math/mat4.hpp"
#include "engine/math/quat.hpp"

namespace ab {

class Entity;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(Entity& owner) : owner_(owner) {}

  Entity& entity() const { return owner_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  Transform* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  size_t childCount() const { return children_.size(); }
  Transform& root();
  bool isChildOf(const Transform& other) const;
  // worldPositionStays keeps the world pose; otherwise the local pose is kept.
  void setParent(Transform* parent, bool worldPositionStays = true);

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalPosition(const Vec3& p) { localPosition_ = p; }
  void setLocalRotation(const Quat& r) { localRotation_ = r; }
  void setLocalEulerAngles(const Vec3& e) { localRotation_ = Quat::euler(e); }
  void setLocalScale(const Vec3& s) { localScale_ = s; }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& r);
  void setEulerAngles(const Vec3& e) { setRotation(Quat::euler(e)); }
  void setPositionAndRotation(const Vec3& p, const Quat& r);

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(const Vec3& world) const { return rotation().inverse() * world; }
  // Applies scale as well as rotation.
  Vec3 transformVector(const Vec3& local) const;
  Vec3 inverseTransformVector(const Vec3& world) const;

  void translate(const Vec3& delta, Space space = Space::Self);
  void rotate(const Vec3& eulerDeg, Space space = Space::Self);
  void rotate(const Vec3& axis, float deg, Space space = Space::Self);
  void rotateAround(const Vec3& point, const Vec3& axis, float deg);
  void lookAt(const Vec3& target, const Vec3& worldUp = Vec3::up());

  Mat4 localToWorld() const;
  Mat4 worldToLocal() const { return localToWorld().inverse(); }

 private:
  // What a walk up the hierarchy reads, first and together: in an entity these 48 bytes share one
  // cache line (see Entity), so each ancestor of a deep part costs one miss, not two.
  Transform* parent_ = nullptr;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  std::vector<Transform*> children_;
  Entity& owner_;
};

}  // namespace ab
