/*
 * Builds, combines and inverts 4x4 transforms that act on column vectors, so in a * b the
 * right-hand matrix applies first. The builders start from the identity that a default Mat4 holds
 * and write over it. Points and directions go through the same Vec4 product and differ only in the
 * w they are given.
 */
#include "engine/math/mat4.hpp"

#include <cmath>

namespace ab {

// Each of the first three columns is a scaled axis after rotation, so scale applies first, then
// rotation, then translation. With scale (2,1,1), no rotation and t = (5,0,0), the point (1,0,0)
// lands on (7,0,0).
Mat4 Mat4::trs(const Vec3& t, const Quat& r, const Vec3& s) {
  Mat4 o;
  Vec3 cx = r * Vec3{s.x, 0, 0}, cy = r * Vec3{0, s.y, 0}, cz = r * Vec3{0, 0, s.z};
  o.m[0] = cx.x; o.m[1] = cx.y; o.m[2] = cx.z; o.m[3] = 0;
  o.m[4] = cy.x; o.m[5] = cy.y; o.m[6] = cy.z; o.m[7] = 0;
  o.m[8] = cz.x; o.m[9] = cz.y; o.m[10] = cz.z; o.m[11] = 0;
  o.m[12] = t.x; o.m[13] = t.y; o.m[14] = t.z; o.m[15] = 1;
  return o;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float n, float f) {
  Mat4 o;
  // Cotangent of half the field of view: 90 degrees gives 1. The near and far distances must
  // differ and aspect must not be 0.
  float t = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
  // Clears the default identity, above all its bottom-right 1, which would otherwise be added to
  // w.
  for (float& v : o.m) v = 0;
  o.at(0, 0) = t / aspect;
  o.at(1, 1) = t;
  o.at(2, 2) = (f + n) / (f - n);
  // Together with the entry above, z = n gives -n and z = f gives f, which become -1 and 1 after
  // the division by w.
  o.at(2, 3) = -2.0f * f * n / (f - n);
  // Copies view z into w, so the later divide shrinks things with distance.
  o.at(3, 2) = 1.0f;
  return o;
}

// Maps the box linearly onto -1..1 and leaves w at 1. For l = 0, r = 800 the scale is 0.0025 and
// the offset -1, so x = 400 lands on 0. Opposite bounds must differ.
Mat4 Mat4::ortho(float l, float r, float b, float t, float n, float f) {
  Mat4 o;
  o.at(0, 0) = 2 / (r - l);
  o.at(1, 1) = 2 / (t - b);
  o.at(2, 2) = 2 / (f - n);
  o.at(0, 3) = -(r + l) / (r - l);
  o.at(1, 3) = -(t + b) / (t - b);
  o.at(2, 3) = -(f + n) / (f - n);
  return o;
}

Mat4 Mat4::operator*(const Mat4& b) const {
  Mat4 o;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(r, k) * b.at(k, c);
      o.at(r, c) = s;
    }
  return o;
}

Vec4 Mat4::operator*(const Vec4& v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
          at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vec3 Mat4::transformPoint(const Vec3& p) const {
  Vec4 r = *this * Vec4{p, 1.0f};
  // Affine matrices keep w at 1 and skip the division. With w = 0 there is nothing to divide by,
  // so the plain xyz is returned.
  return r.w != 0.0f && r.w != 1.0f ? Vec3{r.x / r.w, r.y / r.w, r.z / r.w} : r.xyz();
}

// w = 0 cancels the translation. Scale still applies, so a unit direction may come out with
// another length.
Vec3 Mat4::transformDirection(const Vec3& d) const { return (*this * Vec4{d, 0.0f}).xyz(); }

Mat4 Mat4::transposed() const {
  Mat4 o;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) o.at(r, c) = at(c, r);
  return o;
}

Mat4 Mat4::inverse() const {
  // Cofactor expansion; fine for the few inversions per frame we do.
  const float* a = m;
  // Holds the transposed cofactors, not yet divided by the determinant. The formulas hold for row
  // or column storage alike, since transposing a matrix transposes its inverse.
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 o;
  // A singular matrix yields the identity, with no other signal to the caller. The limit is on the
  // determinant, so a uniform scale of 1e-7 (determinant 1e-21) also counts as singular.
  if (std::fabs(det) < 1e-20f) return o;
  for (int i = 0; i < 16; ++i) o.m[i] = inv[i] / det;
  return o;
}

}  // namespace ab
