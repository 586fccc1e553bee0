#include "engine/render/sky_dome.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ab {
namespace {

// Colours are worked out only at the dome's vertices, so it must reach every direction with unit
// vectors, keep a ring on the horizon (where the haze meets the backdrop) and close at both poles.
TEST(SkyDome, UnitDirectionsWithAHorizonRingClosedAtBothPoles) {
  struct Case {
    int segments, rings;
  };
  for (const Case c : {Case{kSkyDomeSegments, kSkyDomeRings}, Case{3, 1}, Case{7, 3}}) {
    SCOPED_TRACE(std::to_string(c.segments) + "x" + std::to_string(c.rings));
    const Mesh m = makeSkyDome(c.segments, c.rings);
    int onHorizon = 0;
    float lowest = 1, highest = -1;
    for (const Vec3& p : m.positions) {
      EXPECT_NEAR(p.length(), 1.0f, 1e-5f);
      onHorizon += p.y == 0.0f;
      lowest = std::min(lowest, p.y);
      highest = std::max(highest, p.y);
    }
    EXPECT_EQ(onHorizon, c.segments);
    EXPECT_FLOAT_EQ(lowest, -1.0f);
    EXPECT_FLOAT_EQ(highest, 1.0f);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertexCount());
    // Closed: every edge is shared by exactly two triangles, so no direction falls through a gap.
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t t = 0; t < m.indices.size(); t += 3)
      for (int e = 0; e < 3; ++e) {
        const uint32_t a = m.indices[t + size_t(e)], b = m.indices[t + size_t((e + 1) % 3)];
        ++edges[{std::min(a, b), std::max(a, b)}];
      }
    for (const auto& [edge, count] : edges) EXPECT_EQ(count, 2) << edge.first << "-" << edge.second;
  }
}

// Rows crowd toward the horizon, where the gradient and the fogged backdrop change fastest.
TEST(SkyDome, RowsAreDenserNearTheHorizonThanNearThePoles) {
  const Mesh m = makeSkyDome(8, 4);
  // The nadir, one vertex of each of the seven rows between the poles, the zenith.
  std::vector<float> ys{m.positions.front().y};
  for (size_t i = 1; i + 1 < m.vertexCount(); i += 8) ys.push_back(m.positions[i].y);
  ys.push_back(m.positions.back().y);
  ASSERT_EQ(ys.size(), 9u);
  for (size_t i = 1; i < ys.size(); ++i) EXPECT_GT(ys[i], ys[i - 1]) << i;
  const float nearHorizon = std::asin(ys[5]) - std::asin(ys[4]);
  const float nearZenith = std::asin(ys[8]) - std::asin(ys[7]);
  EXPECT_LT(nearHorizon * 3, nearZenith);
}

// Each half is drawn with its own shading: between them they must hold every triangle of the
// dome once, and no triangle of one may reach into the other's side of the horizon.
TEST(SkyDome, HalvesSplitEveryTriangleAtTheHorizon) {
  for (const auto& [segments, rings] : {std::pair{kSkyDomeSegments, kSkyDomeRings}, std::pair{3, 1}, std::pair{7, 3}}) {
    SCOPED_TRACE(std::to_string(segments) + "x" + std::to_string(rings));
    const Mesh dome = makeSkyDome(segments, rings);
    const Mesh above = skyDomeHalf(dome, true), below = skyDomeHalf(dome, false);
    EXPECT_EQ(above.triangleCount(), below.triangleCount());
    std::multiset<std::array<uint32_t, 3>> all, halves;
    auto add = [](std::multiset<std::array<uint32_t, 3>>& into, const Mesh& m) {
      for (size_t t = 0; t < m.indices.size(); t += 3) into.insert({m.indices[t], m.indices[t + 1], m.indices[t + 2]});
    };
    add(all, dome);
    add(halves, above);
    add(halves, below);
    EXPECT_EQ(all, halves);
    for (uint32_t i : above.indices) EXPECT_GE(above.positions[i].y, 0.0f);
    for (uint32_t i : below.indices) EXPECT_LE(below.positions[i].y, 0.0f);
  }
}

}  // namespace
}  // namespace ab
