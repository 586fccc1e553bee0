// The map built into a scene: what physics hits is what is drawn, the ground covers the whole
// battle, and the airfields carry their circuits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "battle_map_fixture.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/battle/battle_map.hpp"
#include "game/fx/map_look.hpp"

using namespace battle;
using battle_test::shippedHeights;
using battle_test::shippedMap;

namespace {

constexpr float kBattleHalfWidth = 30000;  // m
// Rays start at this height and run 1000 m further than it, so they end at y = -1000 and still
// find ground that lies below sea level.
constexpr float kHeightRay = 45000;        // m, the bots' downward height ray

// One engine and one built map serve the whole suite, which is why the members are static. The
// tests only cast rays and read from them; a test that moved or destroyed something would change
// what the later ones see.
struct BuiltBattleMap : ::testing::Test {
  static void SetUpTestSuite() {
    engine = new ab::Engine();
    // The map gets its own copy of the height field, so the fixture's shared one stays untouched.
    built = new BuiltMap(buildBattleMap(engine->scene(), shippedMap(), std::make_shared<HeightMap>(shippedHeights())));
    terrain = maplook::addMapLook(engine->scene(), *built, shippedMap());
    engine->step();
  }
  static void TearDownTestSuite() {
    delete built;
    delete engine;
  }
  static bool rayDown(float x, float z, ab::RaycastHit& hit) {
    return engine->scene().system<ab::PhysicsWorld>().raycast({x, kHeightRay, z}, ab::Vec3::down(), kHeightRay + 1000,
                                                              1u << ab::kDefaultLayer, hit);
  }
  // Height of the drawn terrain (full detail) under a world point, from the chunk's triangles.
  static float drawnHeight(float x, float z) {
    const HeightMap& hm = *built->heights;
    // Mesh positions are compared with coordinates measured from the map's corner, not from the
    // chunk's, so the same lx and lz serve for choosing the chunk and for testing its triangles.
    // The point must lie inside the map, or the chunk index is out of range.
    float lx = x - hm.origin.x, lz = z - hm.origin.y;
    float chunk = static_cast<float>(terrain->chunkCells) * hm.cellSize;
    const ab::Mesh& m = terrain->chunkMesh(static_cast<int>(lx / chunk), static_cast<int>(lz / chunk), 0);
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      const ab::Vec3 &a = m.positions[m.indices[t]], &b = m.positions[m.indices[t + 1]], &c = m.positions[m.indices[t + 2]];
      // This is twice the signed area of the triangle seen from above. It is near zero for a
      // vertical triangle, which has no single height at a point and would make the divisions
      // below blow up.
      float det = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
      if (std::fabs(det) < 1e-3f) continue;  // skirts hang straight down
      // u, v and w are the weights of corners a, b and c, and the height is their weighted mean.
      // With corners at (0,0), (1,0) and (0,1) in x and z, the point (0.25, 0.25) gets det 1 and
      // weights 0.5, 0.25 and 0.25; corner heights 10, 20 and 40 then give 20.
      float u = ((b.z - c.z) * (lx - c.x) + (c.x - b.x) * (lz - c.z)) / det;
      float v = ((c.z - a.z) * (lx - c.x) + (a.x - c.x) * (lz - c.z)) / det;
      float w = 1 - u - v;
      // A point on an edge shared by two triangles can get a slightly negative weight from
      // rounding in both; the small margin keeps it from falling between them.
      constexpr float kEdge = -1e-4f;
      if (u >= kEdge && v >= kEdge && w >= kEdge) return a.y * u + b.y * v + c.y * w;
    }
    ADD_FAILURE() << "no drawn triangle under " << x << ", " << z;
    return 0;
  }
  // How much the ground varies inside the cell under a point: the error a cell may show.
  static float cellRange(float x, float z) {
    const HeightMap& hm = *built->heights;
    // The upper limit is columns - 2 because the corner i + 1 is read too: with 5 columns i stops
    // at 3 and the last corner read is 4.
    int i = std::clamp(static_cast<int>((x - hm.origin.x) / hm.cellSize), 0, hm.columns - 2);
    int j = std::clamp(static_cast<int>((z - hm.origin.y) / hm.cellSize), 0, hm.rows - 2);
    float c[4] = {surfaceHeight(hm.at(i, j)), surfaceHeight(hm.at(i + 1, j)), surfaceHeight(hm.at(i, j + 1)),
                  surfaceHeight(hm.at(i + 1, j + 1))};
    // Corner heights of 10, 12, 15 and 11 give a range of 5.
    return *std::max_element(c, c + 4) - *std::min_element(c, c + 4);
  }

  static ab::Engine* engine;
  static BuiltMap* built;
  static ab::TerrainRenderer* terrain;
};
ab::Engine* BuiltBattleMap::engine = nullptr;
BuiltMap* BuiltBattleMap::built = nullptr;
ab::TerrainRenderer* BuiltBattleMap::terrain = nullptr;

}  // namespace

TEST_F(BuiltBattleMap, RaysHitWhereTheTerrainIsDrawn) {
  ASSERT_NE(terrain, nullptr);
  // The fixed seed gives the same 300 points in every run, so a failure can be repeated.
  ab::Random rng(20261223);
  int seaHits = 0;
  for (int n = 0; n < 300; ++n) {
    float x = rng.range(-kBattleHalfWidth, kBattleHalfWidth), z = rng.range(-kBattleHalfWidth, kBattleHalfWidth);
    ab::RaycastHit hit;
    ASSERT_TRUE(rayDown(x, z, hit)) << x << ", " << z;
    float drawn = drawnHeight(x, z);
    // The physics and drawn surfaces may differ within a cell by as much as its corners do. On a
    // flat cell the two must agree to 5 cm.
    EXPECT_NEAR(hit.point.y, drawn, cellRange(x, z) + 0.05f) << x << ", " << z;
    EXPECT_EQ(hit.entity(), built->terrain);
    // The exact comparison works because a triangle whose three corners are at 0 interpolates to
    // exactly 0. The count proves that the random points did not all fall on land.
    seaHits += drawn == 0;
  }
  EXPECT_GT(seaHits, 0) << "the sample should cross the sea";
}

TEST_F(BuiltBattleMap, TheSeaIsSolidAtSeaLevel) {
  for (const UnitSite& s : shippedMap().sites) {
    // Ship sites stand in for points at sea. Their position is two-dimensional, so its y is the
    // world's z.
    if (s.kind != "ship") continue;
    ab::RaycastHit hit;
    ASSERT_TRUE(rayDown(s.position.x, s.position.y, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);
  }
}

TEST_F(BuiltBattleMap, EveryPointOfTheBattleHasGroundBelow) {
  // Both ends are included, which makes 61 by 61 rays; whole thousands are exact in a float, so
  // the last step is not lost to rounding.
  for (float z = -kBattleHalfWidth; z <= kBattleHalfWidth; z += 1000)
    for (float x = -kBattleHalfWidth; x <= kBattleHalfWidth; x += 1000) {
      ab::RaycastHit hit;
      ASSERT_TRUE(rayDown(x, z, hit)) << x << ", " << z;
      EXPECT_GE(hit.point.y, -0.01f);
    }
}

TEST_F(BuiltBattleMap, AirfieldsCarryTheirCircuitsAndParkAlongTheRunway) {
  for (Airfield* f : {built->chaAirfield, built->dfkAirfield}) {
    ASSERT_NE(f, nullptr);
    // The built airfield is matched to its description by entity name, so the two names must stay
    // equal.
    const AirfieldLayout* layout = nullptr;
    for (const AirfieldLayout& a : shippedMap().airfields)
      if (a.name == f->entity().name()) layout = &a;
    ASSERT_NE(layout, nullptr) << f->entity().name();
    ASSERT_EQ(f->landingWaypoints.size(), layout->landingWaypoints.size());
    for (size_t i = 0; i < f->landingWaypoints.size(); ++i) {
      Waypoint* w = f->landingWaypoints[i].get();
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->type, layout->landingWaypoints[i].type);
      ab::Vec3 expected = waypointPosition(*layout, layout->landingWaypoints[i]);
      EXPECT_LT(distance(w->transform().position(), expected), 0.01f) << "entry " << i;
    }
    RunwayFrame fr(*layout);
    const ab::Transform& park = f->landingWaypoints[0]->transform();
    // The runway frame is two-dimensional: its forward.y is compared with the world's z. Entry 0
    // must face down the runway because the offsets below are taken along its own axes.
    EXPECT_NEAR(park.forward().x, fr.forward.x, 1e-4f);
    EXPECT_NEAR(park.forward().z, fr.forward.y, 1e-4f);
    // Ground starts scatter 35 m sideways and from 200 m behind to 24 m ahead of entry 0.
    for (float along : {-200.0f, 24.0f})
      for (float side : {-35.0f, 34.0f}) {
        ab::Vec3 p = park.position() + park.forward() * along + park.right() * side;
        ab::RaycastHit hit;
        ASSERT_TRUE(rayDown(p.x, p.z, hit));
        // The four corners of the ground start area must all lie at the airfield's elevation.
        EXPECT_NEAR(hit.point.y, layout->elevation, 0.05f);
      }
  }
  // If both pointers named the same airfield, the loop above would have checked it twice and still
  // passed.
  EXPECT_NE(built->chaAirfield, built->dfkAirfield);
}

TEST_F(BuiltBattleMap, HangarsAndTowersAreSolid) {
  for (Airfield* f : {built->chaAirfield, built->dfkAirfield}) {
    ASSERT_NE(f, nullptr);
    const ab::Entity* group = f->entity().findChild(kBuildingsName);
    ASSERT_NE(group, nullptr);
    ASSERT_FALSE(group->children().empty());
    for (ab::Entity* building : group->children()) {
      ab::Vec3 p = building->transform().position();
      ab::RaycastHit hit;
      ASSERT_TRUE(rayDown(p.x, p.z, hit)) << building->name();
      // The first thing hit from above must be the building itself, which shows that it has a
      // collider and that nothing covers its middle.
      EXPECT_EQ(hit.entity(), building) << building->name();
      // A hit more than 10 m above the airfield rules out a collider that lies flat on the ground.
      EXPECT_GT(hit.point.y, f->transform().position().y + 10) << building->name();
    }
  }
}
