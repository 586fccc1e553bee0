/*
 * Small value types for positions, directions and colours, with the arithmetic that the matrix and
 * quaternion code is built on. Everything is passed and returned by value or const reference, and
 * nothing allocates. Products of a vector and a number scale it, while dot, cross and scale are
 * named functions so that no operator is ambiguous. Default vectors are zero, which is also what
 * normalising a too short vector returns.
 */
#pragma once
// Vectors in the world's frame: left-handed, y up, z forward, x right.
#include <cmath>

namespace ab {

inline constexpr float kPi = 3.14159265358979323846f;
// Multiply by this to go from degrees to radians, as the standard trigonometric functions need:
// 180 * kDeg2Rad is pi.
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Vectors shorter than this normalise to zero instead of blowing up.
inline constexpr float kNormalizeEpsilon = 1e-5f;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares components exactly, with no tolerance, so results of different calculations may
  // differ by rounding.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrLength() const { return x * x + y * y; }
  Vec2 normalized() const {
    float l = length();
    // A vector of length 1e-5 or less comes back as zero, not as a unit vector, so callers that
    // need a direction must check for it.
    return l > kNormalizeEpsilon ? Vec2{x / l, y / l} : Vec2{};
  }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  // Index 0 is x, 1 is y and every other value reads z, so keep i within 0..2.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  // Skips the square root; enough for comparing lengths, provided the limit is squared too.
  constexpr float sqrLength() const { return x * x + y * y + z * z; }
  Vec3 normalized() const {
    float l = length();
    // The fallback is exactly zero, which lets the quaternion builders test sqrLength() == 0 to
    // detect a missing direction.
    return l > kNormalizeEpsilon ? Vec3{x / l, y / l, z / l} : Vec3{};
  }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 back() { return {0, 0, -1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 down() { return {0, -1, 0}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 left() { return {-1, 0, 0}; }
};
constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }
constexpr float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters, as swapping the arguments negates the result. In this frame up x forward gives
// right: (0,1,0) and (0,0,1) yield (1,0,0). Parallel vectors give zero.
constexpr Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Multiplies component by component, unlike dot, which sums the products to one number.
constexpr Vec3 scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(const Vec3& a, const Vec3& b) { return (a - b).length(); }
// t is not clamped, unlike in the scalar lerp: t = 2 goes as far past b as b is from a.
constexpr Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
// Angle in degrees; 0 when either vector is (nearly) zero.
float angle(const Vec3& from, const Vec3& to);
// Signed angle in degrees about `axis`, positive clockwise seen along the axis.
float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
// The part of v along onNormal, which need not be unit length because the result is divided by its
// squared length. A near-zero onNormal gives zero.
Vec3 project(const Vec3& v, const Vec3& onNormal);
// Removes the part along the normal. With a near-zero normal nothing is removed and v comes back
// unchanged.
Vec3 projectOnPlane(const Vec3& v, const Vec3& planeNormal);
// Only shortens: (3,4,0) with a limit of 2.5 becomes (1.5,2,0), and shorter vectors pass
// unchanged.
Vec3 clampLength(const Vec3& v, float maxLength);
// Lands on the target instead of overshooting: from 0 to 10 along x in steps of 3 gives 3, 6, 9,
// 10.
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
// Rotates `current` toward `target` by at most maxRadians, changing length by at most maxMag.
Vec3 rotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMag);

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // Mat4 passes w = 1 for points, so translation applies, and w = 0 for directions, so it does
  // not.
  constexpr Vec4(const Vec3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  constexpr Vec4 operator+(const Vec4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vec4 operator-(const Vec4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr bool operator==(const Vec4&) const = default;
  // Drops w without dividing by it; a projected point needs the division done separately.
  constexpr Vec3 xyz() const { return {x, y, z}; }
};

// Linear RGBA colour, components 0..1.
struct Color {
  // Opaque white by default, unlike the vectors, which start at zero.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  // From 0xRRGGBB.
  static constexpr Color hex(unsigned rgb, float alpha = 1) {
    // Each byte is divided by 255, so 0xFF8000 gives about (1, 0.502, 0). Bits above the low 24
    // are ignored, and alpha comes only from the second argument.
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
  }
  constexpr bool operator==(const Color&) const = default;
  // Scales alpha along with the colour. None of these operators clamp, so results can leave 0..1.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
};
// Alpha is blended like the other components, and t is not clamped.
constexpr Color lerp(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

}  // namespace ab
