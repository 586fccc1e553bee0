/*
 * Creates, blends and converts rotations, taking and returning degrees. Products apply the
 * right-hand factor first, and the operations expect unit quaternions. Directions too short to
 * normalise give the identity instead of NaN.
 */
#include "engine/math/quat.hpp"

#include <algorithm>

#include "engine/math/scalar.hpp"

namespace ab {

Quat Quat::angleAxis(float deg, const Vec3& axis) {
  Vec3 n = axis.normalized();
  if (n.sqrLength() == 0.0f) return {};
  // Quaternions store half the angle: 90 degrees about y gives (0, 0.707, 0, 0.707).
  float h = deg * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
  return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) * angleAxis(zDeg, Vec3::forward());
}

Quat Quat::normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return {};
  return {x / l, y / l, z / l, w / l};
}

static Quat fromBasis(const Vec3& r, const Vec3& u, const Vec3& f) {
  // Columns r, u, f of a rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quat q;
  // Each branch solves first for a component that is well away from zero, so the divisions by s
  // stay accurate. A half turn about x has trace -1 and m00 = 1, takes the second branch with s =
  // 4 and gives (1, 0, 0, 0).
  if (tr > 0.0f) {
    float s = std::sqrt(tr + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quat Quat::lookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = forward.normalized();
  if (f.sqrLength() == 0.0f) return {};
  Vec3 r = cross(up, f).normalized();
  if (r.sqrLength() == 0.0f) {
    // Looking straight along `up`: any right vector will do.
    r = cross(std::fabs(f.z) < 0.99f ? Vec3::forward() : Vec3::right(), f).normalized();
  }
  Vec3 u = cross(f, r);
  return fromBasis(r, u, f);
}

Quat Quat::fromToRotation(const Vec3& from, const Vec3& to) {
  Vec3 a = from.normalized(), b = to.normalized();
  if (a.sqrLength() == 0.0f || b.sqrLength() == 0.0f) return {};
  float d = std::clamp(dot(a, b), -1.0f, 1.0f);
  // For opposite vectors the cross product vanishes and 1 + d nears 0, so a half turn about a
  // perpendicular axis is used. Crossing with right fails when `a` lies along x, hence the second
  // try with up.
  if (d < -0.999999f) {
    Vec3 axis = cross(Vec3::right(), a);
    if (axis.sqrLength() < 1e-6f) axis = cross(Vec3::up(), a);
    return angleAxis(180.0f, axis);
  }
  Vec3 c = cross(a, b);
  // The cross product and 1 + d are the half-angle sine and cosine times one common factor, which
  // normalising removes. No trigonometry is needed.
  return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::slerp(const Quat& a, const Quat& bIn, float t) {
  t = clamp01(t);
  Quat b = bIn;
  float d = dot(a, b);
  // q and -q are the same rotation; flipping one makes the blend take the shorter way.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Here sin(th) is close to 0 and would spoil the weights, so a normalised straight blend stands
  // in.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  float th = std::acos(d);
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float angle(const Quat& a, const Quat& b) {
  float d = std::min(std::fabs(dot(a, b)), 1.0f);
  // acos is coarse near 1, so rotations less than about 0.16 degrees apart count as equal.
  // rotateTowards() then returns its target outright.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Quat::rotateTowards(const Quat& from, const Quat& to, float maxDeg) {
  float a = angle(from, to);
  if (a == 0.0f) return to;
  return slerp(from, to, std::min(1.0f, maxDeg / a));
}

static float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which has to become 0 to
  // stay in range.
  return r >= 360.0f ? 0.0f : r;
}

Vec3 Quat::eulerAngles() const {
  // Rotation matrix R = Ry·Rx·Rz; read the angles back from its entries.
  float m02 = 2 * (x * z + w * y);
  float m12 = 2 * (y * z - w * x);
  float m22 = 1 - 2 * (x * x + y * y);
  float m10 = 2 * (x * y + w * z);
  float m11 = 1 - 2 * (x * x + z * z);
  float m00 = 1 - 2 * (y * y + z * z);
  float m20 = 2 * (x * z - w * y);
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // At a pitch of about 90 degrees up or down, yaw and roll turn about the same line and cannot
    // be told apart. Roll is set to 0 and yaw carries the whole turn.
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

void Quat::toAngleAxis(float& deg, Vec3& axis) const {
  // Choosing the sign with w >= 0 keeps the angle within 0..180.
  Quat q = w < 0 ? Quat{-x, -y, -z, -w} : *this;
  float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
  deg = 2.0f * std::acos(std::clamp(q.w, -1.0f, 1.0f)) * kRad2Deg;
  axis = s < 1e-6f ? Vec3::right() : Vec3{q.x / s, q.y / s, q.z / s};
}

}  // namespace ab
