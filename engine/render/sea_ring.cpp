/*
 * Cuts a rectangular hole out of a rectangle, leaving at most four pieces that do not overlap.
 */
#include "engine/render/sea_ring.hpp"

#include <algorithm>

namespace ab {

SeaRing seaRing(const SeaRect& outer, const SeaRect& hole) {
  SeaRing ring;
  auto add = [&](SeaRect r) {
    if (!r.empty()) ring.pieces[size_t(ring.count++)] = r;
  };
  // Clamping collapses a hole wholly outside to an empty one. Outer 0..10 with hole 4..6 gives
  // strips z 0..4 and 6..10.
  const SeaRect cut{std::clamp(hole.x0, outer.x0, outer.x1), std::clamp(hole.z0, outer.z0, outer.z1),
                    std::clamp(hole.x1, outer.x0, outer.x1), std::clamp(hole.z1, outer.z0, outer.z1)};
  if (cut.empty()) {
    add(outer);
    return ring;
  }
  add({outer.x0, outer.z0, outer.x1, cut.z0});  // the full-width strips before and after the hole
  add({outer.x0, cut.z1, outer.x1, outer.z1});
  add({outer.x0, cut.z0, cut.x0, cut.z1});      // the pieces beside it
  add({cut.x1, cut.z0, outer.x1, cut.z1});
  return ring;
}

}  // namespace ab
