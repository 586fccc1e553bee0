#pragma once
// A square grid of ground heights. Sample (i, j) stands at x = origin.x + i·cellSize,
// z = origin.y + j·cellSize; heights[j * columns + i] in metres, below zero under the sea.
#include <vector>

#include "engine/math/vec.hpp"

namespace battle {

struct HeightMap {
  int columns = 0;
  int rows = 0;
  float cellSize = 1;  // m
  ab::Vec2 origin;     // (x, z) of sample (0, 0)
  std::vector<float> heights;

  float at(int i, int j) const { return heights[static_cast<size_t>(j) * columns + i]; }
  float& at(int i, int j) { return heights[static_cast<size_t>(j) * columns + i]; }
  float width() const { return static_cast<float>(columns - 1) * cellSize; }
  float depth() const { return static_cast<float>(rows - 1) * cellSize; }
  bool contains(float x, float z) const;
  // Height under (x, z) on the two triangles of its cell, split along the diagonal from
  // (i, j) to (i + 1, j + 1) as the drawn mesh is; the edge value outside the grid.
  float sample(float x, float z) const;
};

// The surface aircraft meet: the ground, or the sea at y = 0 where the ground is below it.
inline float surfaceHeight(float groundHeight) { return groundHeight > 0 ? groundHeight : 0; }

}  // namespace battle
