#pragma once
// World matrices of the transforms a frame draws, each ancestor worked out once: the parts of a
// model are listed one after another, so the ancestors they share are among the last few found.
#include <array>
#include <cstddef>

#include "engine/core/transform.hpp"
#include "engine/math/mat4.hpp"

namespace ab {

class WorldMatrixCache {
 public:
  // Forgets every matrix; call whenever transforms may have moved since the last look-up.
  void clear();
  // Equal to `t.localToWorld()`, bit for bit.
  Mat4 of(const Transform& t);

 private:
  // Ancestor matrices in a ring, the oldest replaced first; a model deeper or wider than this only
  // costs repeated work.
  static constexpr size_t kSlots = 16;
  struct Slot {
    const Transform* transform = nullptr;
    Mat4 world;
  };
  const Mat4* find(const Transform& t) const;
  Mat4 ancestor(const Transform& t);

  std::array<Slot, kSlots> slots_{};
  size_t next_ = 0;
};

}  // namespace ab
