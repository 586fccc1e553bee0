/*
 * Tells whether a point lies on the grid and what the ground height is there, by clamping the
 * point, picking its cell and interpolating on one of two triangles.
 */
#include "game/battle/height_map.hpp"

#include <algorithm>
#include <cmath>

namespace battle {

bool HeightMap::contains(float x, float z) const {
  return x >= origin.x && z >= origin.y && x <= origin.x + width() && z <= origin.y + depth();
}

float HeightMap::sample(float x, float z) const {
  if (columns < 2 || rows < 2) return heights.empty() ? 0 : heights.front();
  float u = std::clamp((x - origin.x) / cellSize, 0.0f, static_cast<float>(columns - 1));
  float v = std::clamp((z - origin.y) / cellSize, 0.0f, static_cast<float>(rows - 1));
  // The cap keeps i + 1 a valid column on the far edge: with 5 columns, u = 4 gives i = 3 and fu =
  // 1.
  int i = std::min(static_cast<int>(u), columns - 2);
  int j = std::min(static_cast<int>(v), rows - 2);
  float fu = u - static_cast<float>(i), fv = v - static_cast<float>(j);
  float h00 = at(i, j), h10 = at(i + 1, j), h01 = at(i, j + 1), h11 = at(i + 1, j + 1);
  if (fu >= fv) return h00 + (h10 - h00) * fu + (h11 - h10) * fv;
  return h00 + (h11 - h01) * fu + (h01 - h00) * fv;
}

}  // namespace battle
