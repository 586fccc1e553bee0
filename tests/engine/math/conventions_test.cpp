/*
 * Pins down the conventions the engine's maths must keep: Euler angles in degrees applied z, then
 * x, then y, angles read back from 0 up to 360, and curves that hold their end values. Since
 * different numbers can describe one rotation, results are checked by where they send a vector or
 * by the angle between two rotations, besides a few direct readings.
 */
#include <gtest/gtest.h>

#include "engine/math/curve.hpp"
#include "engine/math/quat.hpp"

using namespace ab;

static void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, WorldChecks) {
  struct Case { Vec3 euler; Vec3 v; Vec3 expected; };
  const Case cases[] = {
      {{30, 0, 0}, Vec3::forward(), {0, -0.5f, 0.8660254f}},
      {{0, 30, 0}, Vec3::forward(), {0.5f, 0, 0.8660254f}},
      {{0, 0, 30}, Vec3::up(), {-0.5f, 0.8660254f, 0}},
      // z first, then x, then y: roll does not move the nose.
      {{0, 90, 45}, Vec3::forward(), {1, 0, 0}},
      {{90, 90, 0}, Vec3::forward(), {0, -1, 0}},
  };
  // In the last case the pitch turns forward to down first, and the yaw about y then leaves down
  // where it is.
  for (const Case& c : cases) expectNear(Quat::euler(c.euler) * c.v, c.expected);
}

TEST(Euler, ReadsBackInZeroTo360) {
  const Vec3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {80, 190, 350}, {0, 0, 0}, {45, 359, 1}};
  for (Vec3 e : cases) {
    Vec3 back = Quat::euler(e).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    EXPECT_LT(angle(Quat::euler(back), Quat::euler(e)), 0.01f);
  }
  // Negative angles come back one turn higher: −10 + 360 = 350.
  expectNear(Quat::euler(-10, -20, -30).eulerAngles(), {350, 340, 330}, 1e-3f);
}

TEST(VectorHelpers, TinyVectorsAndAngles) {
  // A length of 0.000005 is too short to give a direction and yields zero, while 0.001 still
  // normalises.
  EXPECT_EQ(Vec3(0.000005f, 0, 0).normalized(), Vec3::zero());
  EXPECT_NEAR(Vec3(0.001f, 0, 0).normalized().x, 1.0f, 1e-6f);
  EXPECT_EQ(angle(Vec3::zero(), Vec3::forward()), 0.0f);
  EXPECT_NEAR(angle(Vec3::forward(), Vec3::right()), 90.0f, 1e-4f);
  EXPECT_NEAR(angle(Vec3::forward(), Vec3::back()), 180.0f, 1e-3f);
}

TEST(Quaternions, LookFromToSlerpInverse) {
  Quat look = Quat::lookRotation({1, 0, 1});
  expectNear(look * Vec3::forward(), Vec3(1, 0, 1).normalized());
  expectNear(look * Vec3::up(), Vec3::up());
  Quat ft = Quat::fromToRotation(Vec3::forward(), Vec3::down());
  expectNear(ft * Vec3::forward(), Vec3::down());
  // Opposite vectors have no single turning axis, so only the result is checked.
  expectNear(Quat::fromToRotation(Vec3::forward(), Vec3::back()) * Vec3::forward(), Vec3::back());
  Quat a = Quat::euler(0, 0, 0), b = Quat::euler(0, 90, 0);
  expectNear(Quat::slerp(a, b, 0.5f) * Vec3::forward(), Vec3(1, 0, 1).normalized());
  Quat q = Quat::euler(12, 34, 56);
  expectNear((q.inverse() * q) * Vec3(1, 2, 3), {1, 2, 3});
  float deg;
  Vec3 axis;
  Quat::angleAxis(40, Vec3::up()).toAngleAxis(deg, axis);
  EXPECT_NEAR(deg, 40, 1e-3f);
  expectNear(axis, Vec3::up());
}

TEST(Curve, HermiteAndClamping) {
  // Each key is time, value, tangent in, tangent out.
  Curve c({{0, 0, 0, 1}, {1, 1, 1, 0}});
  EXPECT_FLOAT_EQ(c.evaluate(-5), 0);
  EXPECT_FLOAT_EQ(c.evaluate(9), 1);
  EXPECT_NEAR(c.evaluate(0.5f), 0.5f, 1e-6f);  // slope-1 tangents make it a straight line
  // Flat tangents give 3t² − 2t³, so at 0.25 the value is 0.1875 − 0.03125 = 0.15625.
  Curve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
  EXPECT_NEAR(flat.evaluate(0.25f), 0.15625f, 1e-6f);  // smoothstep
  Curve lin = Curve::linear({{0, 10}, {2, 20}, {4, 0}});
  EXPECT_NEAR(lin.evaluate(1), 15, 1e-4f);
  EXPECT_NEAR(lin.evaluate(3), 10, 1e-4f);
  EXPECT_FLOAT_EQ(Curve().evaluate(3), 0);
}

