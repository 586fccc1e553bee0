#include "engine/render/terrain_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/render/render_settings.hpp"

namespace ab {

float HeightMap::at(int x, int z) const {
  if (width <= 0 || depth <= 0 || heights.size() < size_t(width) * size_t(depth)) return 0;
  x = std::clamp(x, 0, width - 1);
  z = std::clamp(z, 0, depth - 1);
  return heights[size_t(z) * size_t(width) + size_t(x)];
}

float HeightMap::sample(float x, float z) const {
  float gx = x / cellSize, gz = z / cellSize;
  int x0 = int(std::floor(gx)), z0 = int(std::floor(gz));
  float fx = std::clamp(gx - float(x0), 0.0f, 1.0f), fz = std::clamp(gz - float(z0), 0.0f, 1.0f);
  float a = at(x0, z0) + (at(x0 + 1, z0) - at(x0, z0)) * fx;
  float b = at(x0, z0 + 1) + (at(x0 + 1, z0 + 1) - at(x0, z0 + 1)) * fx;
  return a + (b - a) * fz;
}

Vec3 HeightMap::normalAt(int x, int z) const {
  float dx = at(x + 1, z) - at(x - 1, z);
  float dz = at(x, z + 1) - at(x, z - 1);
  return Vec3{-dx, 2 * cellSize, -dz}.normalized();
}

Color terrainColor(const TerrainPalette& pal, float h, float normalY) {
  if (h < 0) return lerp(pal.seaShallow, pal.seaDeep, std::clamp(-h / pal.shallowDepth, 0.0f, 1.0f));
  if (h > pal.snowHeight && normalY > pal.rockSlope) return pal.snow;
  if (normalY < pal.rockSlope || h > pal.rockHeight) return pal.rock;
  if (h < pal.beachHeight) return pal.sand;
  if (h > pal.forestHeight) return pal.forest;
  // Grass darkens toward the forest line so the bands do not meet in a hard edge.
  return lerp(pal.grass, pal.forest, std::clamp((h - pal.beachHeight) / pal.forestHeight, 0.0f, 1.0f) * 0.5f);
}

int TerrainRenderer::chunksX() const {
  if (!heightMap || heightMap->width < 2 || chunkCells <= 0) return 0;
  return (heightMap->width - 1 + chunkCells - 1) / chunkCells;
}

int TerrainRenderer::chunksZ() const {
  if (!heightMap || heightMap->depth < 2 || chunkCells <= 0) return 0;
  return (heightMap->depth - 1 + chunkCells - 1) / chunkCells;
}

float TerrainRenderer::effectiveLodDistance() const {
  if (lodDistance > 0) return lodDistance;
  const auto* s = engine().service<RenderSettings>();
  return s ? s->detail().terrainLodDistance : qualityDetail(kDefaultQualityLevel).terrainLodDistance;
}

int TerrainRenderer::effectiveMaxLod() const {
  int lod = maxLod;
  if (lod < 0) {
    const auto* s = engine().service<RenderSettings>();
    lod = s ? s->detail().terrainMaxLod : qualityDetail(kDefaultQualityLevel).terrainMaxLod;
  }
  // A chunk keeps at least one cell per side.
  int limit = 0;
  while ((chunkCells >> (limit + 1)) >= 1) ++limit;
  return std::clamp(lod, 0, limit);
}

Bounds TerrainRenderer::chunkBounds(int cx, int cz) const {
  const int nx = chunksX(), nz = chunksZ();
  if (cx < 0 || cz < 0 || cx >= nx || cz >= nz) return scanChunkBounds(cx, cz);
  const BoundsKey key{heightMap.get(), chunkCells, drawSea};
  if (!(key == boundsKey_) || bounds_.size() != size_t(nx) * size_t(nz)) {
    boundsKey_ = key;
    bounds_.resize(size_t(nx) * size_t(nz));
    for (int z = 0; z < nz; ++z)
      for (int x = 0; x < nx; ++x) bounds_[size_t(z) * size_t(nx) + size_t(x)] = scanChunkBounds(x, z);
  }
  return bounds_[size_t(cz) * size_t(nx) + size_t(cx)];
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
  if (drawSea) lo = std::max(lo, hm.seaLevel), hi = std::max(hi, hm.seaLevel);
  b.min = {float(x0) * hm.cellSize, lo, float(z0) * hm.cellSize};
  b.max = {float(x1) * hm.cellSize, hi, float(z1) * hm.cellSize};
  return b;
}

int TerrainRenderer::chunkLod(int cx, int cz, const Vec3& viewer) const {
  Bounds b = chunkBounds(cx, cz);
  Vec3 local = transform().inverseTransformPoint(viewer);
  // Distance to the chunk's box, so the chunk under the viewer is always full detail.
  Vec3 d;
  for (int i = 0; i < 3; ++i) d[i] = std::max({b.min[i] - local[i], 0.0f, local[i] - b.max[i]});
  int lod = int(d.length() / effectiveLodDistance());
  return std::clamp(lod, 0, effectiveMaxLod());
}

const Mesh& TerrainRenderer::chunkMesh(int cx, int cz, int lod) {
  lod = std::clamp(lod, 0, effectiveMaxLod());
  const uint64_t key = uint64_t(uint32_t(cx)) << 40 | uint64_t(uint32_t(cz) & 0xFFFFFF) << 16 | uint64_t(uint32_t(lod) & 0xFFFF);
  if (auto it = cacheIndex_.find(key); it != cacheIndex_.end()) return cache_[it->second].mesh;
  cacheIndex_.emplace(key, cache_.size());
  cache_.push_back({cx, cz, lod, {}});
  Mesh& m = cache_.back().mesh;
  if (!heightMap) return m;
  const HeightMap& hm = *heightMap;
  const int step = 1 << lod;
  const int x0 = cx * chunkCells, z0 = cz * chunkCells;
  const int x1 = std::min(x0 + chunkCells, hm.width - 1), z1 = std::min(z0 + chunkCells, hm.depth - 1);
  std::vector<int> xs, zs;
  for (int x = x0; x < x1; x += step) xs.push_back(x);
  xs.push_back(x1);
  for (int z = z0; z < z1; z += step) zs.push_back(z);
  zs.push_back(z1);
  const int cols = int(xs.size());

  auto vertex = [&](int x, int z, float drop) {
    float h = hm.at(x, z);
    Vec3 n = hm.normalAt(x, z);
    float above = h - hm.seaLevel;
    if (drawSea && above < 0) {
      h = hm.seaLevel;
      n = Vec3::up();
    }
    return m.addVertex({float(x) * hm.cellSize, h - drop, float(z) * hm.cellSize}, n,
                       terrainColor(palette, above, hm.normalAt(x, z).y));
  };
  for (int z : zs)
    for (int x : xs) vertex(x, z, 0);
  for (size_t r = 0; r + 1 < zs.size(); ++r)
    for (int c = 0; c + 1 < cols; ++c) {
      uint32_t a = uint32_t(r * cols + c), b = a + 1, d = a + uint32_t(cols), e = d + 1;
      // Seen from above (+y) with x right and z up the page, a→d→e is clockwise.
      m.addTriangle(a, d, e);
      m.addTriangle(a, e, b);
    }
  // Skirts hang below the chunk's edges so neighbours at other levels leave no gaps.
  const float skirt = hm.cellSize * float(step) * 2;
  auto skirtEdge = [&](const std::vector<std::pair<int, int>>& edge, bool flip) {
    for (size_t i = 0; i + 1 < edge.size(); ++i) {
      uint32_t a = vertex(edge[i].first, edge[i].second, 0), b = vertex(edge[i + 1].first, edge[i + 1].second, 0);
      uint32_t c = vertex(edge[i].first, edge[i].second, skirt), d = vertex(edge[i + 1].first, edge[i + 1].second, skirt);
      if (flip) std::swap(a, b), std::swap(c, d);
      m.addTriangle(a, b, d);
      m.addTriangle(a, d, c);
    }
  };
  std::vector<std::pair<int, int>> south, north, west, east;
  for (int x : xs) south.push_back({x, zs.front()}), north.push_back({x, zs.back()});
  for (int z : zs) west.push_back({xs.front(), z}), east.push_back({xs.back(), z});
  skirtEdge(south, false);
  skirtEdge(north, true);
  skirtEdge(west, true);
  skirtEdge(east, false);
  return m;
}

}  // namespace ab
