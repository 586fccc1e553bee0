#pragma once
// The open sea beyond a terrain: a square round the camera with the terrain's own rectangle cut
// out. The terrain draws its own sea inside that rectangle; a plane under it as well would meet
// low land within the depth buffer's precision far off and show through it in streaks.
#include <array>

namespace ab {

struct SeaRect {
  float x0 = 0, z0 = 0, x1 = 0, z1 = 0;  // world metres, x0 ≤ x1, z0 ≤ z1
  bool empty() const { return x1 <= x0 || z1 <= z0; }
};

struct SeaRing {
  std::array<SeaRect, 4> pieces;
  int count = 0;
};

// The pieces of `outer` left after cutting out `hole`; empty pieces are dropped.
SeaRing seaRing(const SeaRect& outer, const SeaRect& hole);

}  // namespace ab
