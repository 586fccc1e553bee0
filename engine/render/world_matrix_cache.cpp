#include "engine/render/world_matrix_cache.hpp"

namespace ab {

namespace {
Mat4 localMatrix(const Transform& t) { return Mat4::trs(t.localPosition(), t.localRotation(), t.localScale()); }
}  // namespace

void WorldMatrixCache::clear() {
  for (Slot& s : slots_) s.transform = nullptr;
  next_ = 0;
}

const Mat4* WorldMatrixCache::find(const Transform& t) const {
  for (const Slot& s : slots_)
    if (s.transform == &t) return &s.world;
  return nullptr;
}

// Same product order as Transform::localToWorld (parent's world × local), so results match exactly.
Mat4 WorldMatrixCache::ancestor(const Transform& t) {
  if (const Mat4* known = find(t)) return *known;
  const Mat4 world = t.parent() ? ancestor(*t.parent()) * localMatrix(t) : localMatrix(t);
  slots_[next_] = {&t, world};
  next_ = (next_ + 1) % kSlots;
  return world;
}

// The drawn transform itself is seldom another's parent: only ancestors take a slot, so a wide
// model's leaves do not push its body out.
Mat4 WorldMatrixCache::of(const Transform& t) {
  if (const Mat4* known = find(t)) return *known;
  return t.parent() ? ancestor(*t.parent()) * localMatrix(t) : localMatrix(t);
}

}  // namespace ab
