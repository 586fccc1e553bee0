#include "engine/render/terrain_renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"

namespace ab {
namespace {

// 65×65 samples, 10 m apart: a 640 m square of two 32-cell chunks a side, sloping up along x.
std::shared_ptr<HeightMap> slope() {
  auto hm = std::make_shared<HeightMap>();
  hm->width = hm->depth = 65;
  hm->cellSize = 10;
  hm->seaLevel = 0;
  for (int z = 0; z < 65; ++z)
    for (int x = 0; x < 65; ++x) hm->heights.push_back(float(x) * 2 - 20);  // below sea for x < 10
  return hm;
}

// The same square, rolling everywhere (no cell is planar with its neighbours) except for a
// level plateau, `bump` m high at its one bumpy sample, over the chunk at x, z < 320 and a little
// beyond, so the normals on that chunk's edge are level too.
std::shared_ptr<HeightMap> hillsWithPlateau(float bump) {
  auto hm = std::make_shared<HeightMap>();
  hm->width = hm->depth = 65;
  hm->cellSize = 10;
  hm->seaLevel = 0;
  for (int z = 0; z < 65; ++z)
    for (int x = 0; x < 65; ++x)
      hm->heights.push_back(x <= 34 && z <= 34 ? 50 : 50 + 8 * std::sin(float(x) * 0.7f) * std::cos(float(z) * 0.9f));
  hm->heights[size_t(13) * 65 + 17] += bump;
  return hm;
}

class TerrainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.registerScene(0, "test", [](Scene&) {});
    engine.loadScene(0);
    engine.step();
    terrain = engine.scene().createEntity("terrain")->addComponent<TerrainRenderer>();
    terrain->heightMap = slope();
    terrain->lodDistance = 500;
    terrain->maxLod = 3;
  }
  Engine engine;
  TerrainRenderer* terrain = nullptr;
};

TEST_F(TerrainTest, HeightMapSamplesBetweenCellsAndHoldsTheEdges) {
  const HeightMap& hm = *terrain->heightMap;
  EXPECT_FLOAT_EQ(hm.sample(15, 0), 1 * 2 - 20 + 1);  // halfway between x = 1 and 2
  EXPECT_FLOAT_EQ(hm.sample(-100, 0), -20);
  EXPECT_FLOAT_EQ(hm.sample(1e6f, 0), 64 * 2 - 20);
  EXPECT_GT(hm.normalAt(10, 10).y, 0.9f);
  EXPECT_LT(hm.normalAt(10, 10).x, 0) << "the slope rises along +x, so the normal leans back";
}

TEST_F(TerrainTest, ChunksDropDetailWithDistance) {
  EXPECT_EQ(terrain->chunksX(), 2);
  EXPECT_EQ(terrain->chunksZ(), 2);
  // Over the chunk: full detail, whatever the height.
  EXPECT_EQ(terrain->chunkLod(0, 0, {100, 0, 100}), 0);
  EXPECT_EQ(terrain->chunkLod(0, 0, {100, 400, 100}), 0);
  EXPECT_EQ(terrain->chunkLod(0, 0, {320 + 600, 50, 100}), 1);
  EXPECT_EQ(terrain->chunkLod(0, 0, {320 + 1100, 50, 100}), 2);
  EXPECT_EQ(terrain->chunkLod(0, 0, {1e5f, 50, 100}), 3) << "capped at the coarsest level";
  // The entity's placement counts.
  terrain->entity().transform().setPosition({5000, 0, 0});
  EXPECT_EQ(terrain->chunkLod(0, 0, {5100, 0, 100}), 0);
}

TEST_F(TerrainTest, CoarserLevelsHaveFewerVerticesAndTheSameExtent) {
  const Mesh& fine = terrain->chunkMesh(1, 1, 0);
  const Mesh& coarse = terrain->chunkMesh(1, 1, 2);
  EXPECT_LT(coarse.triangleCount() * 8, fine.triangleCount());  // two levels: a sixteenth of the grid, plus skirts
  for (int i : {0, 2}) {
    EXPECT_FLOAT_EQ(fine.bounds().min[i], coarse.bounds().min[i]);
    EXPECT_FLOAT_EQ(fine.bounds().max[i], coarse.bounds().max[i]);
  }
  EXPECT_FLOAT_EQ(fine.bounds().min.x, 320);
  EXPECT_FLOAT_EQ(fine.bounds().max.x, 640);
  // Cached: the same mesh comes back, at the same address.
  EXPECT_EQ(&terrain->chunkMesh(1, 1, 0), &fine);
}

// Front faces (clockwise, left-handed) point up on the surface and outward on the skirts;
// culling would otherwise hide the ground or open gaps where levels of detail meet.
TEST_F(TerrainTest, SurfaceFacesUpAndSkirtsFaceOutward) {
  const Mesh& m = terrain->chunkMesh(1, 0, 1);
  const Vec3 centre = terrain->chunkBounds(1, 0).center();
  int skirts = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const Vec3 &a = m.positions[m.indices[t]], &b = m.positions[m.indices[t + 1]], &c = m.positions[m.indices[t + 2]];
    Vec3 n = cross(b - a, c - a);
    // Skirts hang straight down, so their normals are level.
    const bool skirt = std::fabs(n.y) < 1e-3f * n.length();
    if (!skirt) {
      EXPECT_GT(n.y, 0) << "surface triangle " << t / 3;
      continue;
    }
    ++skirts;
    Vec3 out = (a + b + c) / 3 - centre;
    out.y = 0;
    EXPECT_GT(dot(n, out), 0) << "skirt triangle " << t / 3;
  }
  EXPECT_GT(skirts, 0);
}

// Which way a skirt triangle faces, as its edge's bit; 0 for a surface triangle.
unsigned skirtEdgeOf(const Mesh& m, size_t t) {
  const Vec3 &a = m.positions[m.indices[t]], &b = m.positions[m.indices[t + 1]], &c = m.positions[m.indices[t + 2]];
  const Vec3 n = cross(b - a, c - a);
  if (std::fabs(n.y) >= 1e-3f * n.length()) return 0;
  if (std::fabs(n.x) > std::fabs(n.z)) return n.x < 0 ? TerrainRenderer::kWestEdge : TerrainRenderer::kEastEdge;
  return n.z < 0 ? TerrainRenderer::kSouthEdge : TerrainRenderer::kNorthEdge;
}

unsigned skirtedEdges(const Mesh& m) {
  unsigned edges = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) edges |= skirtEdgeOf(m, t);
  return edges;
}

// Skirts hang only where a gap could open: toward a neighbour at another level and along the
// map's edge. Between chunks of one level the shared samples leave none.
TEST_F(TerrainTest, SkirtsHangOnlyTowardOtherLevelsAndTheMapEdge) {
  terrain->heightMap = hillsWithPlateau(0);
  terrain->lodDistance = 100;
  terrain->maxLod = 2;
  using T = TerrainRenderer;
  struct Case {
    Vec3 viewer;
    int cx, cz;
    unsigned edges;
  } cases[] = {
      // Far off every rolling chunk is at the coarsest level: the map's edges keep skirts, and
      // so does the edge toward the plateau's chunk, at a level of its own.
      {{1e5f, 0, 1e5f}, 1, 1, T::kNorthEdge | T::kEastEdge},
      {{1e5f, 0, 1e5f}, 1, 0, T::kSouthEdge | T::kWestEdge | T::kEastEdge},
      // Over chunk (1, 1): its neighbours are a level coarser.
      {{480, 60, 480}, 1, 1, T::kAllEdges},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cx << "," << c.cz << " from " << c.viewer.x);
    const Mesh& m = terrain->chunkMeshSeenFrom(c.cx, c.cz, c.viewer);
    EXPECT_EQ(skirtedEdges(m), c.edges);
    EXPECT_EQ(&m, &terrain->chunkMesh(c.cx, c.cz, terrain->chunkLod(c.cx, c.cz, c.viewer), c.edges));
  }
  EXPECT_EQ(skirtedEdges(terrain->chunkMesh(1, 1, 1)), T::kAllEdges) << "asked for plainly, every edge";
}

// Level ground goes to one cell a chunk at any distance, since it draws the same; a bump of more
// than a few centimetres keeps the chunk's detail.
TEST_F(TerrainTest, LevelGroundTakesTheCoarsestLevelEvenUnderTheViewer) {
  struct Case {
    float bump;
    int lod;
  } cases[] = {{0, 5}, {0.01f, 5}, {0.5f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bump);
    terrain->heightMap = hillsWithPlateau(c.bump);
    terrain->invalidate();
    EXPECT_EQ(terrain->chunkLod(0, 0, {100, 60, 100}), c.lod);
    EXPECT_EQ(terrain->chunkLod(1, 1, {480, 60, 480}), 0) << "rolling ground under the viewer";
    const Mesh& m = terrain->chunkMeshSeenFrom(0, 0, {100, 60, 100});
    for (size_t i = 0; i < m.vertexCount(); ++i) {
      if (m.positions[i].y < 40) continue;  // skirt
      EXPECT_NEAR(m.positions[i].y, 50, c.bump + 1e-3f);
    }
  }
}

// Every triangle of a mesh as its corners, sorted, so two sets of meshes can be compared.
using Corners = std::array<float, 9>;
void addTriangles(const Mesh& m, std::vector<Corners>& out) {
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    Corners c;
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < 3; ++i) c[size_t(k * 3 + i)] = m.positions[m.indices[t + size_t(k)]][i];
    out.push_back(c);
  }
}

// The tiles draw exactly the chunks' triangles, far chunks gathered into few draws and the
// detailed chunk under the viewer alone, also after the viewer moves and the levels change.
TEST_F(TerrainTest, TilesGatherFarChunksAndDrawTheSameTriangles) {
  auto hm = std::make_shared<HeightMap>();
  hm->width = hm->depth = 257;  // 8 × 8 chunks of 32 cells
  hm->cellSize = 10;
  for (int z = 0; z < 257; ++z)
    for (int x = 0; x < 257; ++x) hm->heights.push_back(50 + 8 * std::sin(float(x) * 0.7f) * std::cos(float(z) * 0.9f));
  terrain->heightMap = hm;
  terrain->lodDistance = 150;
  terrain->maxLod = 4;
  for (const Vec3& viewer : {Vec3{100, 80, 100}, Vec3{1300, 80, 1500}, Vec3{100, 80, 100}}) {
    SCOPED_TRACE(viewer.x);
    std::vector<Corners> fromChunks, fromTiles;
    for (int cz = 0; cz < terrain->chunksZ(); ++cz)
      for (int cx = 0; cx < terrain->chunksX(); ++cx) addTriangles(terrain->chunkMeshSeenFrom(cx, cz, viewer), fromChunks);
    const int cx = int(viewer.x / 320), cz = int(viewer.z / 320);
    const Mesh* under = &terrain->chunkMeshSeenFrom(cx, cz, viewer);
    const std::vector<TerrainTile>& tiles = terrain->tilesSeenFrom(viewer);
    bool underAlone = false;
    for (const TerrainTile& t : tiles) {
      addTriangles(*t.mesh, fromTiles);
      underAlone |= t.mesh == under;
      const Bounds b = t.mesh->bounds();
      for (int i : {0, 2}) {
        EXPECT_LE(t.bounds.min[i], b.min[i]);
        EXPECT_GE(t.bounds.max[i], b.max[i]);
      }
    }
    EXPECT_TRUE(underAlone);
    EXPECT_LT(tiles.size() * 2, size_t(terrain->chunksX() * terrain->chunksZ())) << tiles.size();
    std::sort(fromChunks.begin(), fromChunks.end());
    std::sort(fromTiles.begin(), fromTiles.end());
    EXPECT_TRUE(fromChunks == fromTiles) << fromChunks.size() << " triangles in chunks, " << fromTiles.size() << " in tiles";
  }
}

TEST_F(TerrainTest, BelowSeaLevelIsDrawnFlatInSeaColours) {
  const Mesh& m = terrain->chunkMesh(0, 0, 0);
  bool sawSea = false;
  for (size_t i = 0; i < m.vertexCount(); ++i) {
    if (m.positions[i].y < -1) continue;  // skirt
    if (m.positions[i].x < 90) {
      EXPECT_FLOAT_EQ(m.positions[i].y, 0);
      sawSea = true;
    }
  }
  EXPECT_TRUE(sawSea);
}

TEST(TerrainColor, BandsByHeightAndSlope) {
  TerrainPalette p;
  struct Case {
    float height, normalY;
    Color expected;
  } cases[] = {
      {-100, 1, p.seaDeep}, {2, 1, p.sand}, {400, 1, p.forest}, {900, 1, p.rock}, {2000, 1, p.snow},
      {50, 0.3f, p.rock},
  };
  for (const Case& c : cases) EXPECT_EQ(terrainColor(p, c.height, c.normalY), c.expected) << c.height;
  Color grass = terrainColor(p, 20, 1);
  EXPECT_GT(grass.g, grass.r);
}

}  // namespace
}  // namespace ab
