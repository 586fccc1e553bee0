/*
 * Makes the coarse ground around the playable map. makeFarTiles() fits a grid of whole tiles to
 * the map and meshes only those outside it; addFarWorld() then gives each mesh an entity under one
 * parent.
 */
#include "game/fx/map_look_far.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/scene.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sky.hpp"
#include "game/battle/battle_map.hpp"
#include "game/battle/height_map.hpp"
#include "game/battle/map_description.hpp"
#include "game/battle/map_generator.hpp"

namespace maplook {
namespace {

struct Grid {
  ab::Vec2 origin;  // map corner (x, z)
  float width = 0, depth = 0;
  int tilesX = 1, tilesZ = 1;
  float tileX = 0, tileZ = 0;  // m
};

// Rounds each side to a whole number of tiles, at least one, then stretches them to fit: 48 km
// gives 2 tiles of 24 km, so tile borders fall on the map's edges.
Grid gridOf(const battle::HeightMap& h) {
  Grid g;
  g.origin = h.origin;
  g.width = h.width();
  g.depth = h.depth();
  g.tilesX = std::max(1, int(std::lround(g.width / kFarTileSize)));
  g.tilesZ = std::max(1, int(std::lround(g.depth / kFarTileSize)));
  g.tileX = g.width / float(g.tilesX);
  g.tileZ = g.depth / float(g.tilesZ);
  return g;
}

bool onMap(const Grid& g, float x, float z) {
  // Half a metre of slack keeps rounding in a tile's corner from putting an edge sample off the
  // map.
  const float eps = 0.5f;
  return x >= g.origin.x - eps && x <= g.origin.x + g.width + eps && z >= g.origin.y - eps &&
         z <= g.origin.y + g.depth + eps;
}

}  // namespace

std::vector<FarTile> makeFarTiles(const battle::MapDescription& map, const battle::HeightMap& heights,
                                  const ab::TerrainPalette& palette) {
  std::vector<FarTile> tiles;
  if (heights.columns < 2 || heights.rows < 2) return tiles;
  const Grid g = gridOf(heights);
  const float cx = g.tileX / kFarTileCells, cz = g.tileZ / kFarTileCells;
  auto ground = [&](float x, float z) {
    return onMap(g, x, z) ? heights.sample(x, z) - kFarEdgeDrop : battle::naturalHeight(map, x, z);
  };
  constexpr int n = kFarTileCells + 1;
  // 17 vertices a side plus a border make 19 x 19 samples; index -1 is stored at 0. The buffer is
  // refilled for each tile.
  std::vector<float> h(size_t(n + 2) * size_t(n + 2));
  for (int tz = -kFarRings; tz < g.tilesZ + kFarRings; ++tz)
    for (int tx = -kFarRings; tx < g.tilesX + kFarRings; ++tx) {
      // Skips the map itself: a 2 x 2 map leaves 8 * 8 - 4 = 60 tiles.
      if (tx >= 0 && tx < g.tilesX && tz >= 0 && tz < g.tilesZ) continue;
      FarTile tile;
      tile.origin = {g.origin.x + float(tx) * g.tileX, 0, g.origin.y + float(tz) * g.tileZ};
      // Heights with a one-sample border for the normals.
      for (int j = -1; j <= n; ++j)
        for (int i = -1; i <= n; ++i)
          h[size_t(j + 1) * size_t(n + 2) + size_t(i + 1)] =
              ground(tile.origin.x + float(i) * cx, tile.origin.z + float(j) * cz);
      auto at = [&](int i, int j) { return h[size_t(j + 1) * size_t(n + 2) + size_t(i + 1)]; };
      ab::Mesh& m = tile.mesh;
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          float y = at(i, j);
          // The slope comes from the neighbours on both sides; the border lets tiles that meet off
          // the map agree along their seam.
          ab::Vec3 normal = ab::Vec3{(at(i - 1, j) - at(i + 1, j)) / (2 * cx), 1, (at(i, j - 1) - at(i, j + 1)) / (2 * cz)}
                                .normalized();
          // Colour is taken before the next line flattens the sea, so it still depends on the sea
          // bed's depth and slope.
          ab::Color c = terrainColor(palette, y, normal.y);
          if (y < 0) y = 0, normal = ab::Vec3::up();
          m.addVertex({float(i) * cx, y, float(j) * cz}, normal, c);
        }
      for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
          uint32_t a = uint32_t(j * n + i), b = a + 1, d = a + uint32_t(n), e = d + 1;
          // Clockwise seen from above, as the map's own chunks.
          m.addTriangle(a, d, e);
          m.addTriangle(a, e, b);
        }
      tiles.push_back(std::move(tile));
    }
  return tiles;
}

void setFarBackdrop(ab::Sky& sky, const battle::MapDescription& map) {
  sky.landBeyond = true;
  // The normal points along +x, so the offset is simply the shore's x.
  sky.coastNormal = {1, 0};
  sky.coastOffset = map.terrain.coastX;
}

void addFarWorld(ab::Scene& scene, const battle::BuiltMap& built, const battle::MapDescription& map,
                 const ab::TerrainPalette& palette) {
  if (!built.heights || !built.root) return;
  ab::Entity* far = scene.createEntity("FarWorld", built.root);
  int index = 0;
  // The loop owns the returned tiles, so each mesh can be moved out instead of copied.
  for (FarTile& t : makeFarTiles(map, *built.heights, palette)) {
    ab::Entity* e = scene.createEntity("Tile " + std::to_string(index++), far);
    e->transform().setPosition(t.origin);
    auto* r = e->addComponent<ab::MeshRenderer>();
    r->mesh = std::make_shared<ab::Mesh>(std::move(t.mesh));
  }
}

}  // namespace maplook
