/*
 * Turns a height map into chunk meshes at several levels of detail and picks the meshes to draw
 * for a viewer. tilesSeenFrom first settles the level of every chunk, then compares neighbours to
 * decide where skirts hang, then lets addTiles gather small chunks into larger draws. lodFromLocal
 * weighs the distance to a chunk's box against how flat its ground is. surfaceAt supplies height,
 * normal and colour both to the meshes and to the flatness test, so the two agree. Boxes, flat
 * levels, chunk meshes and gathered blocks are cached in the component and filled on demand.
 */
#include "engine/render/terrain_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/render/render_settings.hpp"

namespace ab {

float HeightMap::at(int x, int z) const {
  // A height array shorter than the grid reads as 0 everywhere instead of being indexed past its
  // end.
  if (width <= 0 || depth <= 0 || heights.size() < size_t(width) * size_t(depth)) return 0;
  // Clamping repeats the border heights outward, so sample and normalAt can ask for neighbours
  // beyond the edge.
  x = std::clamp(x, 0, width - 1);
  z = std::clamp(z, 0, depth - 1);
  return heights[size_t(z) * size_t(width) + size_t(x)];
}

// Bilinear blend of the four grid heights around a point given in metres from the map's corner.
// With 10 m cells, x = 25 gives gx = 2.5, halfway between columns 2 and 3. cellSize must not be
// zero.
float HeightMap::sample(float x, float z) const {
  float gx = x / cellSize, gz = z / cellSize;
  int x0 = int(std::floor(gx)), z0 = int(std::floor(gz));
  float fx = std::clamp(gx - float(x0), 0.0f, 1.0f), fz = std::clamp(gz - float(z0), 0.0f, 1.0f);
  float a = at(x0, z0) + (at(x0 + 1, z0) - at(x0, z0)) * fx;
  float b = at(x0, z0 + 1) + (at(x0 + 1, z0 + 1) - at(x0, z0 + 1)) * fx;
  return a + (b - a) * fz;
}

Vec3 HeightMap::normalAt(int x, int z) const {
  // The differences span two cells, hence 2 · cellSize as the upward part. Ground rising 1 m per 1
  // m cell gives (-2, 2, 0), a 45 degree slope.
  float dx = at(x + 1, z) - at(x - 1, z);
  float dz = at(x, z + 1) - at(x, z - 1);
  return Vec3{-dx, 2 * cellSize, -dz}.normalized();
}

// h is measured from sea level, not from the map's zero. The order of the tests matters: steep
// ground above the snow line fails the snow test and falls through to rock, and steep ground low
// down becomes rock before sand is considered.
Color terrainColor(const TerrainPalette& pal, float h, float normalY) {
  if (h < 0) return lerp(pal.seaShallow, pal.seaDeep, std::clamp(-h / pal.shallowDepth, 0.0f, 1.0f));
  if (h > pal.snowHeight && normalY > pal.rockSlope) return pal.snow;
  if (normalY < pal.rockSlope || h > pal.rockHeight) return pal.rock;
  if (h < pal.beachHeight) return pal.sand;
  if (h > pal.forestHeight) return pal.forest;
  // Grass darkens toward the forest line so the bands do not meet in a hard edge.
  return lerp(pal.grass, pal.forest, std::clamp((h - pal.beachHeight) / pal.forestHeight, 0.0f, 1.0f) * 0.5f);
}

namespace {

// Height, normal and colour of a terrain vertex as drawn: below sea level flat, facing up.
struct SurfacePoint {
  float height;
  Vec3 normal;
  Color color;
};

// The colour is taken from the true depth before flattening, so a level sea surface still shades
// from shallow to deep.
SurfacePoint surfaceAt(const HeightMap& hm, const TerrainPalette& palette, bool drawSea, int x, int z) {
  float h = hm.at(x, z);
  const Vec3 slope = hm.normalAt(x, z);
  Vec3 n = slope;
  const float above = h - hm.seaLevel;
  if (drawSea && above < 0) {
    h = hm.seaLevel;
    n = Vec3::up();
  }
  return {h, n, terrainColor(palette, above, slope.y)};
}

// What a coarser level may differ by from the full grid and still draw the same picture: a few
// centimetres of height, a normal within a tenth of a degree, colours within a step of 8 bits.
constexpr float kFlatHeightTolerance = 0.05f;  // m
// 2e-6 corresponds to an angle of 0.002 rad, about 0.11 degrees.
constexpr float kFlatNormalTolerance = 2e-6f;  // 1 − cos of the angle
constexpr float kFlatColorTolerance = 0.5f / 255;

// Chunks are gathered into one draw while their triangles together stay under this: a draw costs
// about as much as a hundred small triangles, while a gathered block draws its parts that are out
// of view too.
constexpr size_t kTileTriangleBudget = 1024;
// addTiles halves this down to 1 (4, 2, 1); a power of two keeps the quarters even and free of
// overlap.
constexpr int kLargestBlock = 4;  // chunks a side

// The drawn normal is a blend of corner normals and so may be shorter than 1; it is normalised
// before the dot product can stand for a cosine.
bool sameLook(const SurfacePoint& drawn, const SurfacePoint& exact) {
  const Color dc = drawn.color - exact.color;
  return std::fabs(drawn.height - exact.height) <= kFlatHeightTolerance &&
         1 - dot(drawn.normal.normalized(), exact.normal) <= kFlatNormalTolerance &&
         std::max({std::fabs(dc.r), std::fabs(dc.g), std::fabs(dc.b)}) <= kFlatColorTolerance;
}

// Sample positions of a level along one side of a chunk: every `step`th from `lo`, then `hi`.
std::vector<int> levelSamples(int lo, int hi, int step) {
  // From 0 to 10 in steps of 4 this gives 0, 4, 8, 10. The last gap may be shorter, but the far
  // edge is always included, so adjoining chunks meet on the same line.
  std::vector<int> out;
  for (int v = lo; v < hi; v += step) out.push_back(v);
  out.push_back(hi);
  return out;
}

}  // namespace

int TerrainRenderer::chunksX() const {
  if (!heightMap || heightMap->width < 2 || chunkCells <= 0) return 0;
  // Rounds up over cells, which are one fewer than the samples. With 32-cell chunks, 129 samples
  // make 4 chunks; 130 make 5, the last one a single cell wide.
  return (heightMap->width - 1 + chunkCells - 1) / chunkCells;
}

int TerrainRenderer::chunksZ() const {
  if (!heightMap || heightMap->depth < 2 || chunkCells <= 0) return 0;
  return (heightMap->depth - 1 + chunkCells - 1) / chunkCells;
}

float TerrainRenderer::effectiveLodDistance() const {
  // A positive value on the component wins; otherwise the quality level decides, or the default
  // level when no settings service exists.
  if (lodDistance > 0) return lodDistance;
  const auto* s = engine().service<RenderSettings>();
  return s ? s->detail().terrainLodDistance : qualityDetail(kDefaultQualityLevel).terrainLodDistance;
}

int TerrainRenderer::effectiveMaxLod() const {
  int lod = maxLod;
  // A negative maxLod hands the choice to the quality level, while 0 is a real setting that holds
  // distance-based levels at full detail.
  if (lod < 0) {
    const auto* s = engine().service<RenderSettings>();
    lod = s ? s->detail().terrainMaxLod : qualityDetail(kDefaultQualityLevel).terrainMaxLod;
  }
  return std::clamp(lod, 0, lodLimit());
}

// The whole part of log2(chunkCells): 32 and 48 both give 5, and 1 gives 0.
int TerrainRenderer::lodLimit() const {
  // A chunk keeps at least one cell per side.
  int limit = 0;
  while ((chunkCells >> (limit + 1)) >= 1) ++limit;
  return limit;
}

// Returns a box in the terrain's local space. Although const, it writes the caches: the first call
// after a change scans the whole grid for both the boxes and the flat levels. Indices outside the
// grid bypass the cache.
Bounds TerrainRenderer::chunkBounds(int cx, int cz) const {
  const int nx = chunksX(), nz = chunksZ();
  if (cx < 0 || cz < 0 || cx >= nx || cz >= nz) return scanChunkBounds(cx, cz);
  // The key holds the map's pointer, not its contents, so editing heights in place does not by
  // itself cause a rescan.
  const BoundsKey key{heightMap.get(), chunkCells, drawSea};
  if (!(key == boundsKey_) || bounds_.size() != size_t(nx) * size_t(nz)) {
    boundsKey_ = key;
    bounds_.resize(size_t(nx) * size_t(nz));
    flatLods_.resize(size_t(nx) * size_t(nz));
    for (int z = 0; z < nz; ++z)
      for (int x = 0; x < nx; ++x) {
        bounds_[size_t(z) * size_t(nx) + size_t(x)] = scanChunkBounds(x, z);
        flatLods_[size_t(z) * size_t(nx) + size_t(x)] = scanFlatLod(x, z);
      }
  }
  return bounds_[size_t(cz) * size_t(nx) + size_t(cx)];
}

// The coarsest level that still draws this chunk the same as the full grid, or 0 when there is
// none or the chunk is off the grid.
int TerrainRenderer::flatLod(int cx, int cz) const {
  const int nx = chunksX(), nz = chunksZ();
  if (cx < 0 || cz < 0 || cx >= nx || cz >= nz) return 0;
  chunkBounds(cx, cz);  // fills the cache
  return flatLods_[size_t(cz) * size_t(nx) + size_t(cx)];
}

// Tries each level by rebuilding the surface its triangles would draw at every full-grid sample
// and comparing that with the exact surface. One sample outside the tolerances rejects the level.
int TerrainRenderer::scanFlatLod(int cx, int cz) const {
  if (!heightMap) return 0;
  const HeightMap& hm = *heightMap;
  const int x0 = cx * chunkCells, z0 = cz * chunkCells;
  const int x1 = std::min(x0 + chunkCells, hm.width - 1), z1 = std::min(z0 + chunkCells, hm.depth - 1);
  const int cols = x1 - x0 + 1;
  // Worked out once up front, because every level is compared against the same samples.
  std::vector<SurfacePoint> exact;
  exact.reserve(size_t(cols) * size_t(z1 - z0 + 1));
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) exact.push_back(surfaceAt(hm, palette, drawSea, x, z));
  auto at = [&](int x, int z) -> const SurfacePoint& { return exact[size_t(z - z0) * size_t(cols) + size_t(x - x0)]; };
  auto mix = [](const SurfacePoint& p, const SurfacePoint& q, const SurfacePoint& r, float u, float v) {
    // p + u (q − p) + v (r − q), the way a triangle interpolates its corners
    return SurfacePoint{p.height + u * (q.height - p.height) + v * (r.height - q.height),
                        p.normal + (q.normal - p.normal) * u + (r.normal - q.normal) * v,
                        p.color + (q.color - p.color) * u + (r.color - q.color) * v};
  };
  int best = 0;
  for (int lod = 1; lod <= lodLimit(); ++lod) {
    const int step = 1 << lod;
    const std::vector<int> xs = levelSamples(x0, x1, step), zs = levelSamples(z0, z1, step);
    bool same = true;
    for (size_t r = 0; same && r + 1 < zs.size(); ++r)
      for (size_t c = 0; same && c + 1 < xs.size(); ++c) {
        // The cell a→b along x, d→e one row on; it is split along a→e, as the mesh is.
        const SurfacePoint &a = at(xs[c], zs[r]), &b = at(xs[c + 1], zs[r]);
        const SurfacePoint &d = at(xs[c], zs[r + 1]), &e = at(xs[c + 1], zs[r + 1]);
        const float w = float(xs[c + 1] - xs[c]), h = float(zs[r + 1] - zs[r]);
        for (int z = zs[r]; same && z <= zs[r + 1]; ++z)
          for (int x = xs[c]; same && x <= xs[c + 1]; ++x) {
            const float fx = float(x - xs[c]) / w, fz = float(z - zs[r]) / h;
            // fz >= fx selects the triangle a, d, e, otherwise a, b, e. At fx = 0.25, fz = 0.75
            // the weights are a 0.25, d 0.5 and e 0.25. This split has to match the triangles
            // chunkMesh adds, or the test would judge a surface that is not drawn.
            const SurfacePoint drawn = fz >= fx ? mix(a, d, e, fz, fx) : mix(a, b, e, fx, fz);
            same = sameLook(drawn, at(x, z));
          }
      }
    // A level that fails does not end the search: a coarser one may still pass, and the coarsest
    // that does wins.
    if (same) best = lod;
  }
  return best;
}

Bounds TerrainRenderer::scanChunkBounds(int cx, int cz) const {
  Bounds b;
  if (!heightMap) return b;
  const HeightMap& hm = *heightMap;
  int x0 = cx * chunkCells, z0 = cz * chunkCells;
  int x1 = std::min(x0 + chunkCells, hm.width - 1), z1 = std::min(z0 + chunkCells, hm.depth - 1);
  float lo = hm.at(x0, z0), hi = lo;
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      lo = std::min(lo, hm.at(x, z));
      hi = std::max(hi, hm.at(x, z));
    }
  // Seabed is drawn at sea level, so the box follows the water: heights -40..-5 with the sea at 0
  // become a box of no thickness at 0.
  if (drawSea) lo = std::max(lo, hm.seaLevel), hi = std::max(hi, hm.seaLevel);
  b.min = {float(x0) * hm.cellSize, lo, float(z0) * hm.cellSize};
  b.max = {float(x1) * hm.cellSize, hi, float(z1) * hm.cellSize};
  return b;
}

// The viewer comes in world space and is moved into local space, where the boxes are.
int TerrainRenderer::chunkLod(int cx, int cz, const Vec3& viewer) const {
  return lodFromLocal(cx, cz, transform().inverseTransformPoint(viewer));
}

// The flat level is applied after the clamp, so flat ground may go coarser than effectiveMaxLod,
// up to lodLimit.
int TerrainRenderer::lodFromLocal(int cx, int cz, const Vec3& local) const {
  Bounds b = chunkBounds(cx, cz);
  // Distance to the chunk's box, so the chunk under the viewer is always full detail.
  Vec3 d;
  // The gap on each axis, 0 when the viewer is within the box's extent. For a box 0..320 and a
  // viewer at -100, it is max(100, 0, -420) = 100.
  for (int i = 0; i < 3; ++i) d[i] = std::max({b.min[i] - local[i], 0.0f, local[i] - b.max[i]});
  // Truncates to whole steps: 3000 m away with a step of 1200 m is 2.5, so level 2.
  int lod = int(d.length() / effectiveLodDistance());
  // Ground that a coarser level draws just the same (an airfield, open sea) takes it at any distance.
  return std::max(std::clamp(lod, 0, effectiveMaxLod()), flatLod(cx, cz));
}

// The single-chunk route: it works out the levels of the chunk and its neighbours afresh on each
// call, where tilesSeenFrom shares one table among all chunks.
const Mesh& TerrainRenderer::chunkMeshSeenFrom(int cx, int cz, const Vec3& viewer) {
  const Vec3 local = transform().inverseTransformPoint(viewer);
  const int lod = lodFromLocal(cx, cz, local);
  const int nx = chunksX(), nz = chunksZ();
  // A neighbour off the map counts as another level: the map's edge keeps its skirt.
  auto differs = [&](int x, int z) { return x < 0 || z < 0 || x >= nx || z >= nz || lodFromLocal(x, z, local) != lod; };
  unsigned edges = 0;
  if (differs(cx, cz - 1)) edges |= kSouthEdge;
  if (differs(cx, cz + 1)) edges |= kNorthEdge;
  if (differs(cx - 1, cz)) edges |= kWestEdge;
  if (differs(cx + 1, cz)) edges |= kEastEdge;
  return chunkMesh(cx, cz, lod, edges);
}

// The returned list is a member that the next call clears and refills, so callers should not hold
// on to it across calls.
const std::vector<TerrainTile>& TerrainRenderer::tilesSeenFrom(const Vec3& viewer) {
  tiles_.clear();
  const int nx = chunksX(), nz = chunksZ();
  if (nx == 0 || nz == 0) return tiles_;
  const Vec3 local = transform().inverseTransformPoint(viewer);
  lods_.resize(size_t(nx) * size_t(nz));
  skirts_.resize(lods_.size());
  // This pass has to finish before the next one, which reads the levels of neighbours on all four
  // sides.
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x) lods_[size_t(z) * size_t(nx) + size_t(x)] = lodFromLocal(x, z, local);
  // -1 matches no real level, so chunks on the map's border get a skirt on their outer side.
  auto lodAt = [&](int x, int z) { return x < 0 || z < 0 || x >= nx || z >= nz ? -1 : lods_[size_t(z) * size_t(nx) + size_t(x)]; };
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x) {
      const int lod = lodAt(x, z);
      unsigned edges = 0;
      if (lodAt(x, z - 1) != lod) edges |= kSouthEdge;
      if (lodAt(x, z + 1) != lod) edges |= kNorthEdge;
      if (lodAt(x - 1, z) != lod) edges |= kWestEdge;
      if (lodAt(x + 1, z) != lod) edges |= kEastEdge;
      skirts_[size_t(z) * size_t(nx) + size_t(x)] = edges;
    }
  for (int z = 0; z < nz; z += kLargestBlock)
    for (int x = 0; x < nx; x += kLargestBlock) addTiles(x, z, kLargestBlock);
  return tiles_;
}

// Covers a block of size × size chunks, cut off at the map's edge, with one gathered mesh, or
// splits it into quarters when it has too many triangles. Sixteen 32-cell chunks at level 5 have
// 32 ground triangles plus skirts and are gathered; one at full detail has 2048 and ends up alone.
// It reads lods_ and skirts_, so tilesSeenFrom must have filled them.
void TerrainRenderer::addTiles(int cx, int cz, int size) {
  const int nx = chunksX(), nz = chunksZ();
  const int x1 = std::min(cx + size, nx), z1 = std::min(cz + size, nz);
  auto chunk = [&](int x, int z) -> const Mesh& {
    const size_t i = size_t(z) * size_t(nx) + size_t(x);
    return chunkMesh(x, z, lods_[i], skirts_[i]);
  };
  // Counting goes through chunkMesh, so this also builds any chunk mesh not yet cached.
  size_t triangles = 0;
  for (int z = cz; z < z1; ++z)
    for (int x = cx; x < x1; ++x) triangles += chunk(x, z).triangleCount();
  if (size > 1 && triangles > kTileTriangleBudget) {
    const int half = size / 2;
    for (int z = cz; z < z1; z += half)
      for (int x = cx; x < x1; x += half) addTiles(x, z, half);
    return;
  }
  // A single chunk is drawn from its own cached mesh whatever its size, with no copy. The tile
  // keeps a pointer to it, so cache_ must not move its elements as it grows.
  if (size == 1 || (x1 - cx) * (z1 - cz) == 1) {
    tiles_.push_back({chunkBounds(cx, cz), &chunk(cx, cz)});
    return;
  }
  // Blocks of one size and place share a slot: (size, x, z) as a key.
  const uint64_t slot = uint64_t(size) << 48 | uint64_t(uint32_t(cx) & 0xFFFFFF) << 24 | uint64_t(uint32_t(cz) & 0xFFFFFF);
  Block& block = blocks_[slot];
  const size_t count = size_t(x1 - cx) * size_t(z1 - cz);
  // The key lists the level and skirts of every chunk in the block. Entries before the first
  // mismatch are already right; from there on they are overwritten, so the key is complete once
  // the loop ends.
  bool same = block.key.size() == count;
  for (int z = cz, k = 0; z < z1; ++z)
    for (int x = cx; x < x1; ++x, ++k) {
      const size_t i = size_t(z) * size_t(nx) + size_t(x);
      // The level sits above the skirt flags, which therefore have to fit in four bits.
      const uint32_t part = uint32_t(lods_[i]) << 4 | skirts_[i];
      if (same && block.key[size_t(k)] != part) same = false;
      if (!same) block.key.resize(count), block.key[size_t(k)] = part;
    }
  if (!same) {
    Mesh& m = block.mesh;
    // The mesh is refilled in place, so unchanged blocks cost no copying and a changed one can
    // reuse its storage.
    m.positions.clear();
    m.normals.clear();
    m.colors.clear();
    m.indices.clear();
    for (int z = cz; z < z1; ++z)
      for (int x = cx; x < x1; ++x) {
        const Mesh& c = chunk(x, z);
        // Each chunk's indices start from 0, so they shift by the vertices already gathered: after
        // a 100-vertex chunk, the next one's index 0 becomes 100.
        const uint32_t base = uint32_t(m.positions.size());
        m.positions.insert(m.positions.end(), c.positions.begin(), c.positions.end());
        m.normals.insert(m.normals.end(), c.normals.begin(), c.normals.end());
        m.colors.insert(m.colors.end(), c.colors.begin(), c.colors.end());
        for (uint32_t idx : c.indices) m.indices.push_back(base + idx);
      }
    // The mesh object stays the same across rebuilds, so its address alone cannot show that the
    // contents are new.
    m.markChanged();
  }
  Bounds b = chunkBounds(cx, cz);
  for (int z = cz; z < z1; ++z)
    for (int x = cx; x < x1; ++x) {
      const Bounds c = chunkBounds(x, z);
      for (int i = 0; i < 3; ++i) b.min[i] = std::min(b.min[i], c.min[i]), b.max[i] = std::max(b.max[i], c.max[i]);
    }
  tiles_.push_back({b, &block.mesh});
}

const Mesh& TerrainRenderer::chunkMesh(int cx, int cz, int lod, unsigned skirtEdges) {
  // Clamped and masked before the key is made, so out-of-range requests share the entry of the
  // level they end up with.
  lod = std::clamp(lod, 0, lodLimit());
  skirtEdges &= kAllEdges;
  // cx starts at bit 40, cz takes 24 bits from bit 16, the skirt flags 8 bits from bit 8, and the
  // level the lowest 8.
  const uint64_t key = uint64_t(uint32_t(cx)) << 40 | uint64_t(uint32_t(cz) & 0xFFFFFF) << 16 |
                       uint64_t(skirtEdges) << 8 | uint64_t(uint32_t(lod) & 0xFF);
  if (auto it = cacheIndex_.find(key); it != cacheIndex_.end()) return cache_[it->second].mesh;
  // The size before the push is the position the new entry is about to take, so this must come
  // before push_back.
  cacheIndex_.emplace(key, cache_.size());
  cache_.push_back({cx, cz, lod, {}});
  Mesh& m = cache_.back().mesh;
  if (!heightMap) return m;
  const HeightMap& hm = *heightMap;
  const int step = 1 << lod;
  const int x0 = cx * chunkCells, z0 = cz * chunkCells;
  const int x1 = std::min(x0 + chunkCells, hm.width - 1), z1 = std::min(z0 + chunkCells, hm.depth - 1);
  const std::vector<int> xs = levelSamples(x0, x1, step), zs = levelSamples(z0, z1, step);
  const int cols = int(xs.size());

  auto vertex = [&](int x, int z, float drop) {
    const SurfacePoint p = surfaceAt(hm, palette, drawSea, x, z);
    return m.addVertex({float(x) * hm.cellSize, p.height - drop, float(z) * hm.cellSize}, p.normal, p.color);
  };
  for (int z : zs)
    for (int x : xs) vertex(x, z, 0);
  for (size_t r = 0; r + 1 < zs.size(); ++r)
    for (int c = 0; c + 1 < cols; ++c) {
      // Vertices were added row by row. With 5 columns, row 1 and column 2 give a = 7, b = 8, d =
      // 12, e = 13.
      uint32_t a = uint32_t(r * cols + c), b = a + 1, d = a + uint32_t(cols), e = d + 1;
      // Seen from above (+y) with x right and z up the page, a→d→e is clockwise.
      m.addTriangle(a, d, e);
      m.addTriangle(a, e, b);
    }
  // Skirts hang below the chunk's edges so neighbours at other levels leave no gaps.
  const float skirt = hm.cellSize * float(step) * 2;
  auto skirtEdge = [&](const std::vector<std::pair<int, int>>& edge, bool flip) {
    for (size_t i = 0; i + 1 < edge.size(); ++i) {
      // Skirts add their own vertices, with the surface's normal and colour at top and bottom, so
      // a visible strip is shaded like the ground beside it.
      uint32_t a = vertex(edge[i].first, edge[i].second, 0), b = vertex(edge[i + 1].first, edge[i + 1].second, 0);
      uint32_t c = vertex(edge[i].first, edge[i].second, skirt), d = vertex(edge[i + 1].first, edge[i + 1].second, skirt);
      // Swapping the ends reverses the winding. The edges are listed by rising x or z, so north
      // and west need it for their skirts to face outward as south and east do.
      if (flip) std::swap(a, b), std::swap(c, d);
      m.addTriangle(a, b, d);
      m.addTriangle(a, d, c);
    }
  };
  // South is the first row (lowest z), west the first column (lowest x).
  std::vector<std::pair<int, int>> south, north, west, east;
  for (int x : xs) south.push_back({x, zs.front()}), north.push_back({x, zs.back()});
  for (int z : zs) west.push_back({xs.front(), z}), east.push_back({xs.back(), z});
  if (skirtEdges & kSouthEdge) skirtEdge(south, false);
  if (skirtEdges & kNorthEdge) skirtEdge(north, true);
  if (skirtEdges & kWestEdge) skirtEdge(west, true);
  if (skirtEdges & kEastEdge) skirtEdge(east, false);
  return m;
}

}  // namespace ab
