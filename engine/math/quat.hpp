#pragma once
// Unit quaternions. Euler angles compose yaw · pitch · roll: z first, then x, then y.
#include "engine/math/vec.hpp"

namespace ab {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat identity() { return {}; }

  // Degrees. Positive x pitches the nose down, positive y turns right, positive z rolls left.
  static Quat euler(float xDeg, float yDeg, float zDeg);
  static Quat euler(const Vec3& deg) { return euler(deg.x, deg.y, deg.z); }
  static Quat angleAxis(float deg, const Vec3& axis);
  // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
  static Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3::up());
  static Quat fromToRotation(const Vec3& from, const Vec3& to);
  static Quat slerp(const Quat& a, const Quat& b, float t);
  static Quat rotateTowards(const Quat& from, const Quat& to, float maxDeg);

  // Euler angles in degrees, each in [0, 360).
  Vec3 eulerAngles() const;
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  void toAngleAxis(float& deg, Vec3& axis) const;

  Quat operator*(const Quat& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Vec3 operator*(const Vec3& v) const {
    // v + 2w(u×v) + 2u×(u×v)
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
  }
  constexpr bool operator==(const Quat&) const = default;
};

constexpr float dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// Angle in degrees between two rotations.
float angle(const Quat& a, const Quat& b);

}  // namespace ab
