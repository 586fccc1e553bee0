/*
 * Checks that the generated terrain suits the battle laid out on it: flat runways, dry ground for
 * land units, deep water for ships and low ground where duels start. One test generates small maps
 * to compare seeds; the others sample the shared shipped heights at the positions given by the
 * shipped map description, so a change to either can fail them. Heights are metres with the sea
 * surface at 0. Ground positions are two-dimensional, and their y is the world's z.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle_map_fixture.hpp"
#include "game/battle/map_generator.hpp"

using namespace battle;
using battle_test::shippedHeights;
using battle_test::shippedMap;

namespace {

constexpr float kBattleHalfWidth = 30000;  // m, the battle spans ±30 km on x and z
constexpr float kFastSpawnDistance = 25000;  // m

// Works on a copy, so the shared shipped map keeps its own seed and grid. Airfields and sites stay
// as shipped; only the terrain settings change.
MapDescription smallMap(int seed) {
  MapDescription m = shippedMap();
  m.terrain.seed = seed;
  m.terrain.samples = 129;
  m.terrain.cellSize = 640;
  return m;
}

}  // namespace

TEST(MapGenerator, SameSeedSameMapOtherSeedOtherMap) {
  HeightMap a = generateHeightMap(smallMap(7));
  HeightMap b = generateHeightMap(smallMap(7));
  HeightMap c = generateHeightMap(smallMap(8));
  // Compared without a tolerance: the same seed must repeat each height exactly.
  EXPECT_EQ(a.heights, b.heights);
  EXPECT_EQ(a.origin, b.origin);
  size_t differing = 0;
  for (size_t i = 0; i < a.heights.size(); ++i) differing += a.heights[i] != c.heights[i];
  // Only more than half must differ, because ground shaped by the layout, such as the runways,
  // keeps its height whatever the seed.
  EXPECT_GT(differing, a.heights.size() / 2);
}

TEST(MapGenerator, CoversTheBattleWithRoomForSpawnsAndHasHillsMountainsAndSea) {
  const HeightMap& hm = shippedHeights();
  EXPECT_GE(hm.width(), 80000.0f);
  EXPECT_GE(hm.depth(), 80000.0f);
  // 25000 + 1500 + 10000 = 36500 m from the centre. Two opposite corners are enough to test, as
  // the map is a rectangle along the axes.
  float edge = kFastSpawnDistance + 1500 + 10000;  // spawn area plus room to turn
  EXPECT_TRUE(hm.contains(-edge, -edge));
  EXPECT_TRUE(hm.contains(edge, edge));

  float highest = -1e9f, lowest = 1e9f;
  int sea = 0, land = 0;
  for (float z = -kBattleHalfWidth; z <= kBattleHalfWidth; z += 500)
    for (float x = -kBattleHalfWidth; x <= kBattleHalfWidth; x += 500) {
      float h = hm.sample(x, z);
      highest = std::max(highest, h);
      lowest = std::min(lowest, h);
      (h < 0 ? sea : land)++;
    }
  EXPECT_GT(highest, 2000.0f) << "mountains of a few kilometres";
  EXPECT_LT(highest, 6000.0f);
  EXPECT_LT(lowest, -100.0f) << "open sea";
  // Together with the next check this keeps the sea between a tenth of the land and the whole of
  // it.
  EXPECT_GT(sea, land / 10);
  EXPECT_GT(land, sea);
}

TEST(MapGenerator, RunwaysAreFlatAtTheFieldElevation) {
  const HeightMap& hm = shippedHeights();
  ASSERT_EQ(shippedMap().airfields.size(), 2u);
  for (const AirfieldLayout& a : shippedMap().airfields) {
    RunwayFrame fr(a);
    float lo = 1e9f, hi = -1e9f;
    // Samples every 10 m, from 100 m before the runway to 100 m past its end, along both edges,
    // the centre line, the taxiway and the apron.
    for (float along = -100; along <= a.runwayLength + 100; along += 10)
      for (float side : {-a.runwayWidth / 2, 0.0f, a.runwayWidth / 2, a.taxiwayOffset, a.apronOffset}) {
        ab::Vec2 p = fr.toWorld(along, side);
        float h = hm.sample(p.x, p.y);
        lo = std::min(lo, h);
        hi = std::max(hi, h);
      }
    // The spread alone would accept a flat field at the wrong height, so the lowest sample is also
    // tied to the stated elevation.
    EXPECT_LE(hi - lo, 0.5f) << a.name;
    EXPECT_NEAR(lo, a.elevation, 0.5f) << a.name;
  }
}

TEST(MapGenerator, AirfieldsSitOnOppositeSidesOfTheBattle) {
  const MapDescription& m = shippedMap();
  const AirfieldLayout* cha = m.airfield(QenPSP::Team::ChaGuan);
  const AirfieldLayout* dfk = m.airfield(QenPSP::Team::DaFangKuai);
  ASSERT_TRUE(cha && dfk);
  EXPECT_LT(cha->runwayStart.y, -10000.0f);
  EXPECT_GT(dfk->runwayStart.y, 10000.0f);
  for (const AirfieldLayout* a : {cha, dfk}) {
    EXPECT_NEAR(a->runwayLength, 3000.0f, 500.0f);
    EXPECT_GT(a->elevation, 5.0f) << "dry land";
  }
}

TEST(MapGenerator, UnitSitesStandWhereTheirKindBelongs) {
  const MapDescription& m = shippedMap();
  const HeightMap& hm = shippedHeights();
  for (const char* kind : {"turret", "aa_gun", "missile_site", "tank", "ship"})
    for (QenPSP::Team team : {QenPSP::Team::ChaGuan, QenPSP::Team::DaFangKuai})
      EXPECT_TRUE(std::any_of(m.sites.begin(), m.sites.end(),
                              [&](const UnitSite& s) { return s.kind == kind && s.team == team; }))
          << kind << " for team " << static_cast<int>(team);
  for (const UnitSite& s : m.sites) {
    float h = hm.sample(s.position.x, s.position.y);
    // Ships need more than 20 m of water at their site; the checks for dry ground and runways
    // below do not apply to them.
    if (s.kind == "ship") {
      EXPECT_LT(h, -20.0f) << "ship at " << s.position.x << "," << s.position.y;
      continue;
    }
    EXPECT_GT(h, 5.0f) << s.kind << " at " << s.position.x << "," << s.position.y;
    for (const AirfieldLayout& a : m.airfields) {
      RunwayFrame fr(a);
      float along = fr.along(s.position), side = fr.side(s.position);
      // The forbidden strip is wider than the runway itself: padOverrun beyond both ends and 50 m
      // beyond each edge.
      bool onRunway = along > -a.padOverrun && along < a.runwayLength + a.padOverrun &&
                      std::fabs(side) < a.runwayWidth / 2 + 50;
      EXPECT_FALSE(onRunway) << s.kind << " stands on the runway of " << a.name;
    }
  }
  ASSERT_GE(m.shipLane.size(), 2u);
  for (ab::Vec2 p : m.shipLane) EXPECT_LT(hm.sample(p.x, p.y), -20.0f);
}

// Ships hold 15 m/s and turn right at 0.25°/s from where they start: a circle of about 3.4 km
// that must stay in open water.
TEST(MapGenerator, ShipsCircleInOpenWater) {
  constexpr float kShipSpeed = 15;                // m/s
  constexpr float kShipTurnRate = 0.004363323f;   // rad/s
  // Radius is speed over turn rate: 15 / 0.004363323 ≈ 3438 m.
  constexpr float kRadius = kShipSpeed / kShipTurnRate;
  const HeightMap& hm = shippedHeights();
  int ships = 0;
  for (const UnitSite& s : shippedMap().sites) {
    if (s.kind != "ship") continue;
    ++ships;
    float h = s.heading * ab::kDeg2Rad;
    // Heading 0 faces +z and has +x on its right; heading 90 faces +x and has -z on its right. The
    // circle's centre lies one radius to that side.
    ab::Vec2 right{std::cos(h), -std::sin(h)};
    ab::Vec2 centre = s.position + right * kRadius;
    // 72 steps of 5° close the circle, with about 300 m between neighbouring samples.
    for (int k = 0; k < 72; ++k) {
      float a = static_cast<float>(k) * 5 * ab::kDeg2Rad;
      ab::Vec2 p = centre + ab::Vec2{std::cos(a), std::sin(a)} * kRadius;
      EXPECT_TRUE(hm.contains(p.x, p.y)) << "ship at " << s.position.x << "," << s.position.y;
      EXPECT_LT(hm.sample(p.x, p.y), -10.0f) << "ship at " << s.position.x << "," << s.position.y << " runs aground";
    }
  }
  // Without ships the loop would check nothing and pass.
  EXPECT_GE(ships, 2);
}

TEST(MapGenerator, TheDuelSpawnAreasLieLowEnoughForAnAirStartAt100m) {
  // A duel starts at 100 m within 1500 m of (0, ±3000); hills there would stand in the way.
  constexpr float kDuelAltitude = 100, kClearance = 50;
  const HeightMap& hm = shippedHeights();
  float highest = -1e9f;
  // 3000 + 1500 = 4500, so one rectangle covers both spawn areas and the ground between them. The
  // highest sample must stay under 100 - 50 = 50 m.
  for (float z = -4500; z <= 4500; z += 100)
    for (float x = -1500; x <= 1500; x += 100) highest = std::max(highest, hm.sample(x, z));
  EXPECT_LT(highest, kDuelAltitude - kClearance);
  // A line across the map at z = 12000, well outside the valley, catches terrain that was lowered
  // everywhere.
  float hillsBeyond = -1e9f;
  for (float x = -30000; x <= 30000; x += 250) hillsBeyond = std::max(hillsBeyond, hm.sample(x, 12000));
  EXPECT_GT(hillsBeyond, 300.0f) << "the valley is local; the hills stay elsewhere";
}
