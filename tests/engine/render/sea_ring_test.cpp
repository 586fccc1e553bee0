/*
 * Checks that a square of sea with the terrain's rectangle cut out is split into pieces that fill
 * the rest exactly. Pieces inside the square, clear of the hole and of one another, whose areas
 * add up to the expected total, can leave no gap.
 */
#include "engine/render/sea_ring.hpp"

#include <gtest/gtest.h>

namespace ab {
namespace {

float area(const SeaRect& r) { return (r.x1 - r.x0) * (r.z1 - r.z0); }

// The comparisons are strict, so rectangles that only share an edge do not overlap; neighbouring
// pieces depend on that.
bool overlap(const SeaRect& a, const SeaRect& b) {
  return std::min(a.x1, b.x1) > std::max(a.x0, b.x0) && std::min(a.z1, b.z1) > std::max(a.z0, b.z0);
}

// The ring covers exactly the square less the terrain, with no piece over the terrain or another.
TEST(SeaRing, CoversTheSquareLessTheTerrainOnce) {
  const SeaRect outer{-100, -100, 100, 100};
  struct Case {
    const char* what;
    SeaRect hole;
    int pieces;
    float covered;
  };
  // Only the part of the hole inside the square counts. Over the edge, z from 50 to 300 is cut to
  // 50 to 100, which again takes away 50 × 50 and leaves 37500. A hole that starts at x = 100
  // takes nothing, so the square stays one piece.
  const Case cases[] = {
      {"terrain inside", {-20, -10, 30, 40}, 4, 40000 - 50 * 50},
      {"terrain over one edge", {-20, 50, 30, 300}, 3, 40000 - 50 * 50},
      {"terrain over a corner", {50, 50, 300, 300}, 2, 40000 - 50 * 50},
      {"terrain covers the square", {-500, -500, 500, 500}, 0, 0},
      {"terrain out of reach", {200, 200, 300, 300}, 1, 40000},
      {"terrain touching the edge from outside", {100, -20, 150, 20}, 1, 40000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SeaRing ring = seaRing(outer, c.hole);
    EXPECT_EQ(ring.count, c.pieces);
    float covered = 0;
    for (int i = 0; i < ring.count; ++i) {
      const SeaRect& p = ring.pieces[size_t(i)];
      covered += area(p);
      EXPECT_FALSE(overlap(p, c.hole)) << "piece " << i << " lies over the terrain";
      EXPECT_GE(p.x0, outer.x0);
      EXPECT_LE(p.x1, outer.x1);
      EXPECT_GE(p.z0, outer.z0);
      EXPECT_LE(p.z1, outer.z1);
      // Checking against the earlier pieces only still covers each pair once.
      for (int j = 0; j < i; ++j) EXPECT_FALSE(overlap(p, ring.pieces[size_t(j)])) << i << " and " << j;
    }
    EXPECT_FLOAT_EQ(covered, c.covered);
  }
}

}  // namespace
}  // namespace ab
