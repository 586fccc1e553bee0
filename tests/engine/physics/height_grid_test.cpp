#include "engine/physics/height_grid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/closest_point.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

using namespace ab;

namespace {

struct Field {
  int n;
  float cell;
  std::vector<float> h;
  Vec3 origin;
  Vec3 at(int i, int j) const { return origin + Vec3{i * cell, h[size_t(j) * n + i], j * cell}; }
  HeightGrid grid() const { return HeightGrid(n, n, cell, cell, 1, h, origin); }
  // Distance from p to the surface, over every triangle (split as the collision shape splits cells).
  float distanceTo(const Vec3& p) const {
    float best = INFINITY;
    for (int j = 0; j + 1 < n; ++j)
      for (int i = 0; i + 1 < n; ++i) {
        const Vec3 a = at(i, j), b = at(i + 1, j), c = at(i, j + 1), d = at(i + 1, j + 1);
        best = std::min(best, distance(p, closestOnTriangle(p, a, c, b)));
        best = std::min(best, distance(p, closestOnTriangle(p, b, c, d)));
      }
    return best;
  }
};

Field flat(int n, float cell, float height) { return {n, cell, std::vector<float>(size_t(n) * n, height), {}}; }

}  // namespace

TEST(HeightGridTest, SweepsMeetFacesEdgesAndPeaksWhereGeometrySaysSo) {
  // One raised sample in the middle of a flat 5 × 5 field: a sharp peak 30 m above the ground.
  Field peak = flat(5, 10, 0);
  peak.h[2 * 5 + 2] = 30;
  struct Case {
    const char* what;
    const Field& field;
    Vec3 from, to;
    float radius;
    bool hits;
    float fraction;  // expected where it hits
  };
  const Field ground = flat(5, 10, 2);
  const Case cases[] = {
      {"falls onto flat ground", ground, {15, 50, 15}, {15, -50, 15}, 4, true, (50 - 6) / 100.f},
      {"ray straight down", ground, {15, 50, 15}, {15, -50, 15}, 0, true, 48 / 100.f},
      {"passes 1 cm above", ground, {-10, 6.01f, 15}, {50, 6.01f, 15}, 4, false, 0},
      {"skims 1 cm into it", ground, {-10, 5.99f, 15}, {50, 5.99f, 15}, 4, true, 0},
      // Level over the peak: the sphere's underside meets the top sample first.
      {"grazes the peak", peak, {0, 33, 20}, {40, 33, 20}, 4, true,
       (20 - std::sqrt(16.f - 9.f)) / 40.f},
      {"clears the peak", peak, {0, 34.01f, 20}, {40, 34.01f, 20}, 4, false, 0},
      {"passes beside the grid", ground, {-10, 0, -10}, {50, 0, -10}, 4, false, 0},
      {"starts touching it and leaves", ground, {15, 4, 15}, {15, 40, 15}, 4, false, 0},
      {"starts touching one cell, runs into the next", ground, {15, 4, 15}, {35, 4, 15}, 4, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeightGrid::Hit hit;
    const bool got = c.field.grid().sweepSphere(c.from, c.to, c.radius, hit);
    ASSERT_EQ(got, c.hits);
    if (!c.hits) continue;
    if (c.fraction > 0) {
      EXPECT_NEAR(hit.fraction, c.fraction, 1e-4f);
    }
    const Vec3 centre = c.from + (c.to - c.from) * hit.fraction;
    EXPECT_NEAR(distance(centre, hit.point), c.radius, 1e-3f) << "the point is where the sphere touches";
    if (c.field.distanceTo(c.from) > c.radius) {
      EXPECT_NEAR(c.field.distanceTo(centre), c.radius, 1e-3f) << "nothing nearer than the touch";
    }
    EXPECT_NEAR(hit.normal.length(), 1, 1e-4f);
  }
}

TEST(HeightGridTest, FirstTouchMatchesADenseWalkOverBumpyGround) {
  // Rough ground of 17 × 17 samples, 40 m apart, up to 60 m high: the block pyramid must never
  // skip the triangle that a brute-force walk along the path touches first.
  Field f{17, 40, {}, {-320, 5, -320}};
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> height(0, 60), across(-360, 360), up(-20, 120), radius(0, 30);
  for (int i = 0; i < 17 * 17; ++i) f.h.push_back(height(rng));
  const HeightGrid grid = f.grid();
  int hits = 0, misses = 0;
  for (int k = 0; k < 60; ++k) {
    const Vec3 a{across(rng), up(rng) + 60, across(rng)}, b{across(rng), up(rng), across(rng)};
    const float r = k % 5 == 0 ? 0.f : radius(rng);
    if (f.distanceTo(a) <= r + 0.05f) continue;  // starts touching: left out by design
    // The walk: the first of its samples along the path that comes within r of the surface.
    constexpr int kSamples = 1000;
    float walked = -1;
    for (int s = 1; s <= kSamples && walked < 0; ++s) {
      const float t = float(s) / kSamples;
      if (f.distanceTo(a + (b - a) * t) <= r) walked = t;
    }
    HeightGrid::Hit hit;
    const bool got = r > 0 ? grid.sweepSphere(a, b, r, hit) : grid.raycast(a, b, hit);
    if (got) {
      EXPECT_NEAR(f.distanceTo(a + (b - a) * hit.fraction), r, 0.02f) << "sweep " << k << ": touches, no more";
      EXPECT_NEAR(distance(hit.point, a + (b - a) * hit.fraction), r, 0.02f) << "sweep " << k;
    }
    if (walked < 0) {
      ++misses;  // a graze shorter than one sample is the walk's to miss, so a hit is allowed here
      continue;
    }
    ++hits;
    ASSERT_TRUE(got) << "sweep " << k << " r " << r;
    EXPECT_LE(hit.fraction, walked + 1e-5f) << "sweep " << k;
    EXPECT_GE(hit.fraction, walked - 1.5f / kSamples) << "sweep " << k;
  }
  EXPECT_GT(hits, 10);
  EXPECT_GT(misses, 5);
}

TEST(HeightGridTest, HighestUnderABoxNeverMissesASampleBelowIt) {
  // 33 × 33 samples, 10 m apart, low rolling ground with one 80 m spike: the answer must be at
  // least every sample of the cells the box covers (so a body clear of it is clear of the ground),
  // and a small box far from the spike must not be told about it.
  Field f{33, 10, {}, {-100, -20, -50}};
  for (int j = 0; j < 33; ++j)
    for (int i = 0; i < 33; ++i) f.h.push_back(2 + 3 * std::sin(0.4f * float(i)) * std::cos(0.3f * float(j)));
  const int spikeI = 21, spikeJ = 9;
  f.h[size_t(spikeJ) * 33 + spikeI] = 80;
  const HeightGrid grid = f.grid();
  const Vec3 spike = f.at(spikeI, spikeJ);
  struct Case {
    const char* what;
    Vec3 lo, hi;
    bool seesSpike;
  };
  const Case cases[] = {
      {"a point box in a cell", {-62, 0, -12}, {-62, 0, -12}, false},
      {"a box on cell lines", {-60, 0, 0}, {-40, 0, 20}, false},
      {"the spike's own cell", spike - Vec3{1, 0, 1}, spike + Vec3{1, 0, 1}, true},
      {"one cell beside the spike", spike + Vec3{10.5f, 0, 0}, spike + Vec3{12, 0, 1}, true},
      {"a box over half the map", {-100, 0, -50}, {60, 0, 100}, true},
      {"hanging over the grid's edge", {-130, 0, -80}, {-95, 0, -45}, false},
      {"wholly off the grid", {400, 0, 400}, {410, 0, 410}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float top = grid.highestUnder(c.lo, c.hi);
    for (int j = 0; j < 33; ++j)
      for (int i = 0; i < 33; ++i) {
        const Vec3 v = f.at(i, j);
        // Samples of any cell that reaches into the box.
        if (v.x < c.lo.x - f.cell || v.x > c.hi.x + f.cell || v.z < c.lo.z - f.cell || v.z > c.hi.z + f.cell) continue;
        EXPECT_GE(top, v.y) << "sample " << i << "," << j;
      }
    if (c.seesSpike) EXPECT_GE(top, spike.y);
    else EXPECT_LT(top, spike.y - 40);
  }
  EXPECT_EQ(HeightGrid(1, 1, 1, 1, 1, {0}, {}).highestUnder({}, {}), -INFINITY);
}

// Through the world: a radar-like sweep across kilometres of terrain finds the ridge between.
using HeightGridWorldTest = ab::test::PhysicsTest;
TEST_F(HeightGridWorldTest, LongSphereSweepsAndRaysMeetARidgeKilometresAway) {
  Entity* e = entity("terrain", {-5000, 0, -5000});
  auto* hf = e->addComponent<HeightFieldCollider>();
  const int n = 201;
  std::vector<float> h(size_t(n) * n, 0);
  for (int j = 0; j < n; ++j) h[size_t(j) * n + 150] = 500;  // a ridge along z at x = 2500
  hf->setHeights(n, n, 50, std::move(h));
  RaycastHit hit;
  // At 400 m the sphere's underside (100 m) meets the ridge's slope before its crest.
  ASSERT_TRUE(world().sphereCast({-4000, 400, 0}, 100, {1, 0, 0}, kMaxQueryDistance, kAllLayers, hit));
  EXPECT_EQ(hit.collider, hf);
  EXPECT_NEAR(hit.distance, 6389.5f, 0.5f);  // where the slope's plane is 100 m from the centre
  EXPECT_FALSE(world().sphereCast({-4000, 650, 0}, 100, {1, 0, 0}, kMaxQueryDistance, kAllLayers, hit))
      << "50 m over the crest clears it";
  ASSERT_TRUE(world().raycast({-4000, 250, 0}, {1, 0, 0}, kMaxQueryDistance, kAllLayers, hit));
  EXPECT_NEAR(hit.point.x, 2500 - 25, 0.01f) << "halfway up the 50 m slope";
  EXPECT_NEAR(hit.normal.y, 50 / std::sqrt(50.f * 50 + 500 * 500), 1e-4f);
}
