#pragma once
// Column-major 4×4 matrices for drawing and frame conversions.
#include "engine/math/quat.hpp"

namespace ab {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

  static Mat4 identity() { return {}; }
  static Mat4 trs(const Vec3& t, const Quat& r, const Vec3& s);
  // Left-handed perspective looking down +z; clip depth −1..1.
  static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
  static Mat4 ortho(float left, float right, float bottom, float top, float nearZ, float farZ);

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(const Vec4& v) const;
  Vec3 transformPoint(const Vec3& p) const;
  Vec3 transformDirection(const Vec3& d) const;
  Mat4 inverse() const;
  Mat4 transposed() const;
};

}  // namespace ab
