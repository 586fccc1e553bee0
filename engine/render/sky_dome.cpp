/*
 * Builds a unit sphere out of rings of vertices and splits its triangles at the horizon.
 * makeSkyDome adds the nadir, the rings from bottom to top, then the zenith, and skyDomeHalf
 * relies on one ring lying exactly at y = 0.
 */
#include "engine/render/sky_dome.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ab {

Mesh makeSkyDome(int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 1);
  Mesh m;
  const float halfPi = std::numbers::pi_v<float> * 0.5f;
  // Rows from the nadir (-rings) through the horizon (0) to the zenith (+rings); elevation grows
  // with the square of the row, so rows are dense near the horizon.
  auto elevation = [&](int row) {
    const float t = float(row) / float(rings);
    // t·|t| squares the row but keeps its sign. With 8 rings, row 1 lies at 90/64, about 1.4
    // degrees, and row 7 at about 69.
    return halfPi * t * std::abs(t);
  };
  const Color white{1, 1, 1, 1};
  const uint32_t nadir = m.addVertex({0, -1, 0}, {0, -1, 0}, white);
  const int bands = 2 * rings - 1;  // rows between the poles
  for (int row = 1 - rings; row < rings; ++row) {
    const float e = elevation(row);
    const float y = row == 0 ? 0.0f : std::sin(e), h = row == 0 ? 1.0f : std::cos(e);
    for (int s = 0; s < segments; ++s) {
      const float a = 2 * std::numbers::pi_v<float> * float(s) / float(segments);
      const Vec3 d{h * std::cos(a), y, h * std::sin(a)};
      m.addVertex(d, d, white);
    }
  }
  const uint32_t zenith = m.addVertex({0, 1, 0}, {0, 1, 0}, white);
  // The 1 skips the nadir vertex; the modulo joins the last segment back to the first without
  // doubled vertices.
  auto at = [&](int band, int s) { return 1 + uint32_t(band * segments + (s % segments)); };
  for (int s = 0; s < segments; ++s) {
    m.addTriangle(nadir, at(0, s), at(0, s + 1));
    for (int b = 0; b + 1 < bands; ++b) {
      m.addTriangle(at(b, s), at(b + 1, s), at(b + 1, s + 1));
      m.addTriangle(at(b, s), at(b + 1, s + 1), at(b, s + 1));
    }
    m.addTriangle(at(bands - 1, s), zenith, at(bands - 1, s + 1));
  }
  return m;
}

Mesh skyDomeHalf(const Mesh& dome, bool above) {
  Mesh half;
  half.positions = dome.positions;
  half.normals = dome.normals;
  half.colors = dome.colors;
  for (size_t t = 0; t + 2 < dome.indices.size(); t += 3) {
    float y = 0;
    for (size_t k = 0; k < 3; ++k) y += dome.positions[dome.indices[t + k]].y;
    // No triangle crosses the horizon ring, so the sign of the summed heights tells its side.
    // Copying all the vertices keeps the indices valid.
    if ((y > 0) == above)
      for (size_t k = 0; k < 3; ++k) half.indices.push_back(dome.indices[t + k]);
  }
  return half;
}

}  // namespace ab
