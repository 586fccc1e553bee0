#pragma once
// A height-map terrain drawn in square chunks, each at a level of detail picked by its distance
// from the camera. Meshes are built on the CPU (headless too) and cached per chunk and level.
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/mesh.hpp"

namespace ab {

// Heights on a regular grid: `width` × `depth` samples, `cellSize` metres apart,
// sample (0, 0) at the entity's origin, x along +x, rows along +z.
struct HeightMap {
  int width = 0;
  int depth = 0;
  float cellSize = 10;  // m
  float seaLevel = 0;   // m, heights below it are drawn as sea
  std::vector<float> heights;  // row-major, depth rows of width samples

  float at(int x, int z) const;  // clamped to the edges
  // Bilinear height at a local position (m); outside the grid the edge is held.
  float sample(float x, float z) const;
  Vec3 normalAt(int x, int z) const;
};

// The look: colours by height band and slope.
struct TerrainPalette {
  Color sand = Color::hex(0xD8C79A);
  Color grass = Color::hex(0x7FA05A);
  Color forest = Color::hex(0x3F6B3A);
  Color rock = Color::hex(0x8A847A);
  Color snow = Color::hex(0xF2F4F6);
  Color seaDeep = Color::hex(0x1F4E79);
  Color seaShallow = Color::hex(0x3A7CA5);
  float beachHeight = 6;     // m above sea level
  float forestHeight = 180;  // m
  float rockHeight = 700;    // m
  float snowHeight = 1300;   // m
  float rockSlope = 0.6f;    // normal.y below this is rock
  float shallowDepth = 30;   // m below sea level where the sea turns deep
};

Color terrainColor(const TerrainPalette& palette, float heightAboveSea, float normalY);

// A piece of terrain drawn in one go: a chunk, or a block of far chunks gathered into one mesh.
struct TerrainTile {
  Bounds bounds;  // local
  const Mesh* mesh = nullptr;
};

class TerrainRenderer : public Component {
 public:
  std::shared_ptr<const HeightMap> heightMap;
  TerrainPalette palette;
  int chunkCells = 32;  // cells per chunk side (a power of two keeps every level exact)
  // Distance to the first step down in detail; -1 takes it from the quality level.
  float lodDistance = -1;  // m
  int maxLod = -1;          // -1 takes it from the quality level
  bool drawSea = true;

  int chunksX() const;
  int chunksZ() const;
  // Level of detail for a chunk seen from `viewer` (world): 0 full, each level halves the rows.
  // Flat ground that a coarser level draws the same goes coarser than the quality level allows.
  int chunkLod(int cx, int cz, const Vec3& viewer) const;
  // Chunk edges, as bits of a skirt mask: which edges hang a skirt.
  static constexpr unsigned kSouthEdge = 1, kNorthEdge = 2, kWestEdge = 4, kEastEdge = 8;
  static constexpr unsigned kAllEdges = kSouthEdge | kNorthEdge | kWestEdge | kEastEdge;
  // The chunk's mesh at a level, in the entity's local frame, with skirts on the masked edges;
  // built once and cached.
  const Mesh& chunkMesh(int cx, int cz, int lod, unsigned skirtEdges = kAllEdges);
  // The mesh seen from `viewer` (world): its level by distance, and skirts only on the edges
  // that meet a neighbour at another level or the map's edge. Between chunks of one level the
  // edges share their samples and no gap can open, so a skirt there would only add triangles.
  const Mesh& chunkMeshSeenFrom(int cx, int cz, const Vec3& viewer);
  // Everything to draw seen from `viewer`: each chunk as `chunkMeshSeenFrom` gives it, with blocks
  // of up to 4 × 4 chunks whose triangles are few (the far ground) gathered into one mesh, since
  // a draw costs as much as some hundred small triangles. Valid until the next call.
  const std::vector<TerrainTile>& tilesSeenFrom(const Vec3& viewer);
  Bounds chunkBounds(int cx, int cz) const;  // local
  // Drops cached meshes and bounds (after the height map changed).
  void invalidate() {
    blocks_.clear();
    cache_.clear();
    cacheIndex_.clear();
    bounds_.clear();
    flatLods_.clear();
  }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  float effectiveLodDistance() const;
  int lodFromLocal(int cx, int cz, const Vec3& local) const;
  int lodLimit() const;  // coarsest level a chunk holds: one cell a side
  // Coarsest level that draws the chunk as its full grid does (flat ground), from the cache.
  int flatLod(int cx, int cz) const;
  int scanFlatLod(int cx, int cz) const;
  int effectiveMaxLod() const;
  struct CachedChunk {
    int cx, cz, lod;
    Mesh mesh;
  };
  Bounds scanChunkBounds(int cx, int cz) const;
  std::deque<CachedChunk> cache_;  // a deque keeps handed-out meshes in place
  std::unordered_map<uint64_t, size_t> cacheIndex_;  // (chunk, level) → place in cache_
  // Chunk bounds, asked for twice per chunk and frame; rebuilt when what they depend on changes.
  struct BoundsKey {
    const HeightMap* map = nullptr;
    int chunkCells = 0;
    bool drawSea = false;
    bool operator==(const BoundsKey&) const = default;
  };
  mutable BoundsKey boundsKey_;
  mutable std::vector<Bounds> bounds_;
  mutable std::vector<int> flatLods_;
  // Per frame: each chunk's level and skirts, and the tiles handed out.
  std::vector<int> lods_;
  std::vector<unsigned> skirts_;
  std::vector<TerrainTile> tiles_;
  // One gathered mesh per block place (4 × 4 blocks first, then their 2 × 2 quarters), rebuilt
  // when a level or skirt of one of its chunks changes.
  struct Block {
    std::vector<uint32_t> key;  // level and skirts of each chunk, as built
    Mesh mesh;
  };
  std::unordered_map<uint64_t, Block> blocks_;
  // Adds the chunks from (cx, cz), `size` a side, as one tile when their triangles are few, else
  // as quarters or single chunks.
  void addTiles(int cx, int cz, int size);
};

}  // namespace ab
