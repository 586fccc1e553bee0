/*
 * Turns a camera matrix into six inward planes with unit normals, tests bounding spheres against
 * them, and measures how far a transformed box lies from a point.
 */
#include "engine/render/frustum.hpp"

#include <algorithm>
#include <cmath>

namespace ab {

Frustum Frustum::fromViewProjection(const Mat4& vp) {
  // Each plane is the last row of the matrix plus or minus another (x, y, z within ±w).
  Frustum f;
  const int rows[6] = {0, 0, 1, 1, 2, 2};
  for (int i = 0; i < 6; ++i) {
    // Even i adds and odd i subtracts: i = 2 gives row 3 + row 1, i = 3 gives row 3 − row 1.
    const float sign = i % 2 ? -1.0f : 1.0f;
    const int r = rows[i];
    Vec3 n{vp.at(3, 0) + sign * vp.at(r, 0), vp.at(3, 1) + sign * vp.at(r, 1), vp.at(3, 2) + sign * vp.at(r, 2)};
    float d = vp.at(3, 3) + sign * vp.at(r, 3);
    const float len = n.length();
    // d shares the normal's divisor, so dot + d is a true distance that can be compared with a
    // radius.
    if (len > 0) n = n * (1 / len), d /= len;
    f.planes[i] = {n, d};
  }
  return f;
}

bool Frustum::intersectsSphere(const Vec3& c, float radius) const {
  for (const Plane& p : planes)
    if (dot(p.normal, c) + p.d < -radius) return false;
  return true;
}

float maxScale(const Mat4& m) {
  auto column = [&](int c) { return Vec3{m.at(0, c), m.at(1, c), m.at(2, c)}.length(); };
  return std::max({column(0), column(1), column(2)});
}

float distanceToBox(const Vec3& point, const Mat4& model, const Vec3& centre, const Vec3& halfSize) {
  const Vec3 c = model.transformPoint(centre);
  float sq = 0;
  for (int row = 0; row < 3; ++row) {
    // A quarter turn about y swaps x and z: half size (4, 1, 2) gives extents 2, 1, 4.
    const float extent = std::abs(model.at(row, 0)) * halfSize.x + std::abs(model.at(row, 1)) * halfSize.y +
                         std::abs(model.at(row, 2)) * halfSize.z;
    const float gap = std::max(std::abs(point[row] - c[row]) - extent, 0.0f);
    sq += gap * gap;
  }
  return std::sqrt(sq);
}

}  // namespace ab
