#pragma once
// Ray and sphere-sweep queries against a terrain grid, answered here instead of by Bullet: a
// pyramid of the highest sample under every 4 × 4, 16 × 16, … block of cells lets a query skip
// whole blocks that lie below it, so a radar's line of sight across a map costs a few dozen box
// tests instead of a triangle test for every cell under its bounding box.
//
// Same triangles as the collision shape: cell (i, j) is split along the diagonal from (i+1, j) to
// (i, j+1). Both sides of a triangle count.
#include <cstdint>
#include <vector>

#include "engine/math/vec.hpp"

namespace ab {

class HeightGrid {
 public:
  // Sample (i, j) is heights[j * columns + i] and lies at origin + (i·cellX, h·scaleY, j·cellZ).
  HeightGrid(int columns, int rows, float cellX, float cellZ, float scaleY, const std::vector<float>& heights,
             const Vec3& origin);

  struct Hit {
    float fraction = 0;  // along from→to
    Vec3 point;          // on the surface
    Vec3 normal;         // unit, facing the query
  };
  // First triangle the segment crosses. A segment that starts on a triangle's plane does not hit it.
  bool raycast(const Vec3& from, const Vec3& to, Hit& out) const;
  // First triangle a sphere of `radius` touches when its centre moves from→to. Triangles the sphere
  // already touches at `from` are left out, like everything else a sweep starts in.
  bool sweepSphere(const Vec3& from, const Vec3& to, float radius, Hit& out) const;
  // At least the highest point of the triangles under the box lo..hi (only x and z count), read
  // from the pyramid: a few blocks, never more. Empty grid: minus infinity.
  float highestUnder(const Vec3& lo, const Vec3& hi) const;

 private:
  struct Level {
    int nx = 0, nz = 0;       // blocks along x and z
    int cells = 1;            // cells per block side
    std::vector<float> top;   // highest sample of each block (local height), [bz * nx + bx]
  };
  struct Query;

  void visit(Query& q, int level, int bx, int bz) const;
  void testCell(Query& q, int i, int j) const;
  Vec3 vertex(int i, int j) const;
  float sample(int i, int j) const { return heights_[size_t(j) * size_t(columns_) + size_t(i)]; }

  int columns_, rows_;
  float cellX_, cellZ_, scaleY_;
  Vec3 origin_;
  std::vector<float> heights_;
  std::vector<Level> levels_;  // [0] = single cells, last = one block over the whole grid
};

}  // namespace ab
