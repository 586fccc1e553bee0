/*
 * Implements the Vec3 operations that need more than a line, with guards for vectors too short to
 * have a direction.
 */
#include "engine/math/vec.hpp"

#include <algorithm>

#include "engine/math/quat.hpp"

namespace ab {

float angle(const Vec3& from, const Vec3& to) {
  float denom = std::sqrt(from.sqrLength() * to.sqrLength());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly past 1, where acos returns NaN.
  float c = std::clamp(dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}

float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  float a = angle(from, to);
  float s = dot(axis, cross(from, to));
  // Exactly opposite vectors have a zero cross product and so give +180.
  return s < 0.0f ? -a : a;
}

Vec3 project(const Vec3& v, const Vec3& onNormal) {
  float sq = onNormal.sqrLength();
  if (sq < 1e-15f) return {};
  return onNormal * (dot(v, onNormal) / sq);
}

Vec3 projectOnPlane(const Vec3& v, const Vec3& planeNormal) { return v - project(v, planeNormal); }

Vec3 clampLength(const Vec3& v, float maxLength) {
  float sq = v.sqrLength();
  if (sq > maxLength * maxLength) return v * (maxLength / std::sqrt(sq));
  return v;
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  Vec3 d = target - current;
  float l = d.length();
  // The zero test matters for a negative maxDelta, which would otherwise divide by zero.
  if (l <= maxDelta || l == 0.0f) return target;
  return current + d * (maxDelta / l);
}

Vec3 rotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMag) {
  float lc = current.length(), lt = target.length();
  if (lc < kNormalizeEpsilon || lt < kNormalizeEpsilon) return moveTowards(current, target, maxMag);
  float a = angle(current, target) * kDeg2Rad;
  // Length moves toward the target's separately from the turn, by at most maxMag.
  float newLen = lc + std::clamp(lt - lc, -maxMag, maxMag);
  if (a <= maxRadians) return target * (newLen / lt);
  Vec3 axis = cross(current, target);
  // Opposite vectors define no turning axis, so one perpendicular to `current` is picked, avoiding
  // up when `current` nearly lies along it.
  if (axis.sqrLength() < 1e-12f) {
    axis = cross(current, std::fabs(current.y) < 0.99f * lc ? Vec3::up() : Vec3::right());
  }
  Vec3 dir = Quat::angleAxis(maxRadians * kRad2Deg, axis) * (current / lc);
  return dir * newLen;
}

}  // namespace ab
