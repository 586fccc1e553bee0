/*
 * Derives world poses from local ones by walking the parent chain on every call. Only local
 * position, rotation and scale are stored, so a change to an ancestor shows at once in its
 * descendants, and the world setters convert into the parent's space before storing. The parent_
 * pointer and the parent's children_ list are two sides of one link, which setParent changes
 * together.
 */
#include "engine/core/transform.hpp"

#include <algorithm>

namespace ab {

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// A transform counts as its own child here, which lets setParent reject itself as well as its
// descendants.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->isChildOf(*this)) return;  // would make a cycle
  // The world pose has to be read before parent_ changes, since these getters go through the old
  // parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    setPositionAndRotation(wp, wr);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
    // World scale 4 under a parent of world scale 2 gives local scale 2. An axis on which the
    // parent has scale 0 takes the world scale unchanged, avoiding a division by zero.
    localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
  }
}

Vec3 Transform::position() const {
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
  return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::setPosition(const Vec3& p) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
}

void Transform::setRotation(const Quat& r) {
  localRotation_ = parent_ ? (parent_->rotation().inverse() * r).normalized() : r;
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& r) {
  setPosition(p);
  setRotation(r);
}

Vec3 Transform::transformPoint(const Vec3& local) const {
  Vec3 p = localRotation_ * scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint from the root down, and at each level in reverse order: translation,
// rotation, scale. Without parent or rotation, at x = 1 with scale 2, world x = 5 gives (5 - 1) /
// 2 = 2. An axis with scale 0 yields 0.
Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  Vec3 q = localRotation_.inverse() * (p - localPosition_);
  return {localScale_.x != 0 ? q.x / localScale_.x : 0, localScale_.y != 0 ? q.y / localScale_.y : 0,
          localScale_.z != 0 ? q.z / localScale_.z : 0};
}

Vec3 Transform::transformVector(const Vec3& local) const {
  Vec3 v = localRotation_ * scale(localScale_, local);
  return parent_ ? parent_->transformVector(v) : v;
}

Vec3 Transform::inverseTransformVector(const Vec3& world) const {
  Vec3 v = parent_ ? parent_->inverseTransformVector(world) : world;
  Vec3 q = localRotation_.inverse() * v;
  return {localScale_.x != 0 ? q.x / localScale_.x : 0, localScale_.y != 0 ? q.y / localScale_.y : 0,
          localScale_.z != 0 ? q.z / localScale_.z : 0};
}

void Transform::translate(const Vec3& delta, Space space) {
  // A Self delta is rotated but not scaled, so its length is in world units.
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const Vec3& eulerDeg, Space space) {
  Quat q = Quat::euler(eulerDeg);
  // Multiplying on the right turns about the transform's own axes and needs no parent; the world
  // case multiplies the world rotation on the left.
  if (space == Space::Self)
    localRotation_ = (localRotation_ * q).normalized();
  else
    setRotation((q * rotation()).normalized());
}

void Transform::rotate(const Vec3& axis, float deg, Space space) {
  if (space == Space::Self)
    localRotation_ = (localRotation_ * Quat::angleAxis(deg, axis)).normalized();
  else
    setRotation((Quat::angleAxis(deg, axis) * rotation()).normalized());
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float deg) {
  Quat q = Quat::angleAxis(deg, axis);
  setPosition(point + q * (position() - point));
  setRotation((q * rotation()).normalized());
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
  Vec3 d = target - position();
  // A target closer than 1e-6 gives no usable direction, so the rotation stays as it is.
  if (d.sqrLength() < 1e-12f) return;
  setRotation(Quat::lookRotation(d, worldUp));
}

Mat4 Transform::localToWorld() const {
  Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorld() * local : local;
}

}  // namespace ab
