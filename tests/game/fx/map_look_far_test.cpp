#include "game/fx/map_look_far.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "game/battle/map_description.hpp"
#include "game/battle/map_generator.hpp"
#include "engine/render/sky.hpp"
#include "game/fx/map_look.hpp"

namespace {

// A small map with its shore through the middle, so land lies past one edge and sea past the other.
battle::MapDescription smallMap() {
  battle::MapDescription m;
  m.terrain.samples = 65;
  m.terrain.cellSize = 80;
  m.terrain.coastX = 0;
  m.terrain.coastWobble = 300;
  m.terrain.beachWidth = 600;
  m.terrain.shelfWidth = 800;
  m.terrain.mountainStartX = -1000;
  m.terrain.mountainFullX = -3000;
  return m;
}

}  // namespace

TEST(FarWorld, RingsOfTilesMeetTheMapEdgeAndLeaveTheMapItselfToItsTerrain) {
  const battle::MapDescription map = smallMap();
  const battle::HeightMap heights = battle::generateHeightMap(map);
  const std::vector<maplook::FarTile> tiles = maplook::makeFarTiles(map, heights, {});
  const float x0 = heights.origin.x, z0 = heights.origin.y, x1 = x0 + heights.width(), z1 = z0 + heights.depth();
  // The map is narrower than one tile, so it is one tile and the rings are the rest of the square.
  const int across = 1 + 2 * maplook::kFarRings;
  ASSERT_EQ(tiles.size(), size_t(across * across - 1));

  int onEdge = 0, land = 0, sea = 0;
  float farthest = 0;
  for (const maplook::FarTile& t : tiles) {
    ASSERT_EQ(t.mesh.positions.size(), size_t((maplook::kFarTileCells + 1) * (maplook::kFarTileCells + 1)));
    for (const ab::Vec3& local : t.mesh.positions) {
      const ab::Vec3 p = t.origin + local;
      const float eps = 0.5f;
      const bool inside = p.x > x0 + eps && p.x < x1 - eps && p.z > z0 + eps && p.z < z1 - eps;
      ASSERT_FALSE(inside) << "a far tile covers the map at " << p.x << ", " << p.z;
      EXPECT_GE(p.y, 0.0f) << "the sea is flat at sea level";
      const bool edge = p.x >= x0 - eps && p.x <= x1 + eps && p.z >= z0 - eps && p.z <= z1 + eps;
      if (edge) {
        ++onEdge;
        // Just under the map's own edge, whose skirts cover the step.
        EXPECT_NEAR(p.y, std::max(heights.sample(p.x, p.z) - maplook::kFarEdgeDrop, 0.0f), 0.01f);
      } else {
        const float natural = battle::naturalHeight(map, p.x, p.z);
        EXPECT_NEAR(p.y, std::max(natural, 0.0f), 0.01f);
        (natural > 0 ? land : sea)++;
      }
      farthest = std::max({farthest, std::abs(p.x), std::abs(p.z)});
    }
  }
  EXPECT_GT(onEdge, 0);
  EXPECT_GT(land, 0);
  EXPECT_GT(sea, 0);
  EXPECT_NEAR(farthest, heights.width() * (0.5f + maplook::kFarRings), 1.0f);
}

TEST(FarWorld, TheBackdropTakesTheMapsShoreLine) {
  battle::MapDescription map = smallMap();
  map.terrain.coastX = 16000;
  ab::Sky sky;
  maplook::setFarBackdrop(sky, map);
  EXPECT_TRUE(sky.landBeyond);
  EXPECT_FLOAT_EQ(sky.coastOffset, 16000);
  // Land lies west: a point at x = 0 is on the land side.
  EXPECT_LT(sky.coastNormal.x * 0 + sky.coastNormal.y * 0, sky.coastOffset);
  EXPECT_GT(sky.coastNormal.x * 30000, sky.coastOffset);
}
