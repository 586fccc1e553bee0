/*
 * Checks the flight maths helpers in Mathp with small tables of inputs and hand-worked results:
 * angles, wrapping, speed of sound, controllers, easing and closing speed. Most helpers are called
 * as plain functions; the controllers keep no state of their own, so the caller passes the
 * previous error and integral back in. Only the test with rigid bodies needs an engine and a
 * physics world.
 */
#include "game/core/mathp.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

#include <array>
#include <limits>
#include <vector>

using ab::Vec2;
using ab::Vec3;

TEST(Mathp, AngleGivesAttackAndSideslipSigns) {
  // x is the angle of attack and y the sideslip, in degrees. Both have the opposite sign to the
  // component they come from: x = -1 with z = 1 gives +45. The zero vector must give zeros, not
  // NaN.
  struct Case { Vec3 to; Vec2 expected; };
  const Case cases[] = {
      {{0, -1, 1}, {45, 0}},   // flight path below the nose: positive angle of attack
      {{-1, 0, 1}, {0, 45}},   // air from the left: positive sideslip
      {{0, 0, 1}, {0, 0}},
      {{0, 0, -1}, {0, -180}},
      {{0, 0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    Vec2 a = Mathp::Angle(c.to);
    EXPECT_NEAR(a.x, c.expected.x, 1e-4f) << c.to.x << "," << c.to.y << "," << c.to.z;
    EXPECT_NEAR(a.y, c.expected.y, 1e-4f);
  }
}

// One turn at most is added or taken away. 540 becomes 180 and stays there, although an input of
// 180 becomes -180; callers must not expect a single result for the two ends.
TEST(Mathp, AnglefixWrapsOnce) {
  struct Case { float in, out; };
  const Case cases[] = {{180, -180}, {-180, 180}, {179.9f, 179.9f}, {540, 180}, {-540, -180}, {0, 0}, {270, -90}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Mathp::Anglefix(c.in), c.out) << c.in;
}

TEST(Mathp, LookATv3PitchYawAndIgnoredFlag) {
  struct Case { Vec3 from, to, expected; };
  // Pitch is negative for a target above: 10 up and 10 ahead gives -45, while looking down from
  // 100 m at a point 100 m ahead gives +45. Yaw is positive towards +x.
  const Case cases[] = {
      {{0, 0, 0}, {0, 10, 10}, {-45, 0, 0}},
      {{0, 0, 0}, {10, 0, 0}, {0, 90, 0}},
      {{5, 5, 5}, {5, 5, -5}, {0, -180, 0}},  // straight behind: 180 wraps to -180
      {{0, 100, 0}, {0, 0, 100}, {45, 0, 0}},
  };
  for (const Case& c : cases)
    for (bool fix : {false, true}) {
      Vec3 r = Mathp::LookATv3(c.from, c.to, fix);
      EXPECT_NEAR(r.x, c.expected.x, 1e-4f);
      EXPECT_NEAR(r.y, c.expected.y, 1e-4f);
      EXPECT_EQ(r.z, 0.0f);
    }
}

// max is the last valid index, not the length, so a list of 3 entries passes 2. One step past
// either end lands on the other, and with max 0 the answer stays 0.
TEST(Mathp, ClampLoopCyclesBothWays) {
  struct Case { int count, max, out; };
  const Case cases[] = {{5, 4, 0}, {-1, 4, 4}, {3, 4, 3}, {0, 4, 0}, {-1, 0, 0}, {1, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(Mathp::ClampLoop(c.count, c.max), c.out) << c.count << "/" << c.max;
  // Walking up and then down visits every index of a 3-entry list.
  std::vector<int> seen;
  int i = 0;
  for (int n = 0; n < 3; ++n) seen.push_back(i = Mathp::ClampLoop(i + 1, 2));
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(Mathp::ClampLoop(0 - 1, 2), 2);
}

TEST(Mathp, SpeedOfSoundByAltitude) {
  EXPECT_NEAR(Mathp::GetMachNumberInAlt(0), 340.26f, 0.01f);
  EXPECT_NEAR(Mathp::GetMachNumberInAlt(11100), 294.60f, 0.01f);
  // The value is the same at 11100 m and at 20000 m, while the two checks below require it to fall
  // on the way up to there.
  EXPECT_EQ(Mathp::GetMachNumberInAlt(11100), Mathp::GetMachNumberInAlt(20000));
  EXPECT_GT(Mathp::GetMachNumberInAlt(5000), Mathp::GetMachNumberInAlt(11000));
  EXPECT_GT(Mathp::GetMachNumberInAlt(11000), Mathp::GetMachNumberInAlt(11100));
}

TEST(Mathp, PidClampsEachTermAndCarriesState) {
  const std::array<float, 3> p{1, 0, 0};
  // The result is output, error, integral. With gain 1 the error of 500 is cut to 100 in the
  // output, but the stored error stays 500 for the next call's derivative.
  EXPECT_EQ(Mathp::PID(0, 0, 0, 500, p), (std::array<float, 3>{100, 500, 0}));

  // Integral accumulates through the returned state and is clamped on its own.
  const std::array<float, 3> pi{0, 30, 0};
  auto s = Mathp::PID(0, 0, 0, 1, pi);
  EXPECT_EQ(s, (std::array<float, 3>{30, 1, 30}));
  s = Mathp::PID(0, s[1], s[2], 1, pi);
  EXPECT_FLOAT_EQ(s[2], 60);
  // Each call adds 30 (gain 30, error 1). Seven calls in all would reach 210, but the integral
  // stops at 100.
  for (int n = 0; n < 5; ++n) s = Mathp::PID(0, s[1], s[2], 1, pi);
  EXPECT_FLOAT_EQ(s[2], 100);

  // Derivative on the change of error; P and D of opposite sign add before the output clamp.
  const std::array<float, 3> pd{2, 0, 10};
  // P gives 2 * 3 = 6 and D gives 10 * -2 = -20, so the output is -14.
  s = Mathp::PID(0, 5, 0, 3, pd);  // e = 3, de = -2
  EXPECT_FLOAT_EQ(s[0], 6 - 20);

  // A gain list that is too short reads the missing gains as zero.
  const std::vector<float> onlyP{0.5f};
  EXPECT_FLOAT_EQ(Mathp::PID(0, 0, 0, 4, onlyP)[0], 2);
}

TEST(Mathp, EasyPAndOEasyPStayInsideTheirClamps) {
  const float gains[] = {0, 0.01f, 1, 50, 1e6f, -1e6f};
  for (float k : gains)
    for (float target : {-1e5f, -3.0f, 0.0f, 2.0f, 1e5f}) {
      // A value no case can produce: err must be overwritten with target minus current, even when
      // the output is clamped.
      float err = 123;
      float out = Mathp::EasyP(1, target, k, err, -7, k);
      EXPECT_LE(std::fabs(out), 10.0f);
      EXPECT_FLOAT_EQ(err, target - 1);
      EXPECT_LE(std::fabs(Mathp::OEasyP(1, target, k)), 100.0f);
    }
  float err = 0;
  // The first term is gain 1.5 times error 2; the sum of 5 is inside the limit of 10, so it comes
  // through whole.
  EXPECT_FLOAT_EQ(Mathp::EasyP(0, 2, 1.5f, err, 1, 2), 3 + 2);
  EXPECT_FLOAT_EQ(Mathp::OEasyP(10, 20, 0.1f), 1);
}

TEST(Mathp, EasingAndFilter) {
  EXPECT_FLOAT_EQ(Mathp::Smoothness(-1), -1);
  EXPECT_FLOAT_EQ(Mathp::Smoothness(0), 0);
  EXPECT_FLOAT_EQ(Mathp::Smoothness(1), 1);
  // The curve is 1 - cos of a quarter turn scaled by the input: 0.5 gives about 0.293. Negative
  // inputs mirror it.
  EXPECT_NEAR(Mathp::Smoothness(0.5f), 1 - std::cos(ab::kPi / 4), 1e-6f);
  EXPECT_NEAR(Mathp::Smoothness(-0.5f), -Mathp::Smoothness(0.5f), 1e-7f);
  EXPECT_FLOAT_EQ(Mathp::BlowSmoothness(1), 1);
  EXPECT_FLOAT_EQ(Mathp::BlowSmoothness(-1), -1);
  // The third argument is the weight of the first: 10 * 0.25 + 0 * 0.75 = 2.5. Weight 0 keeps the
  // second value.
  EXPECT_FLOAT_EQ(Mathp::Fof(10, 0, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(Mathp::Fof(10, 4, 0), 4);
}

TEST(Mathp, RelativeVelocityOfTwoBodies) {
  ab::Engine engine;
  engine.scene().system<ab::PhysicsWorld>();
  auto body = [&](const char* name, Vec3 at, Vec3 velocity) {
    auto* b = engine.scene().createEntity(name)->addComponent<ab::Rigidbody>();
    b->setPosition(at);
    b->setVelocity(velocity);
    return b;
  };
  const ab::Rigidbody* host = body("host", {0, 0, 0}, {0, 0, 100});
  const ab::Rigidbody* head = body("head-on", {0, 0, 1000}, {0, 0, -100});
  const ab::Rigidbody* wing = body("wingman", {30, 0, 0}, {0, 0, 100});
  // Flying at each other at 100 each closes at 200; the wingman has the same velocity, so the gap
  // does not change.
  EXPECT_NEAR(Mathp::RelativeVelocity(*host, *head), 200, 1e-3f);
  EXPECT_NEAR(Mathp::RelativeVelocity(*host, *wing), 0, 1e-4f);
}

TEST(Mathp, RelativeVelocityIsClosingSpeed) {
  EXPECT_NEAR(Mathp::RelativeVelocity({0, 0, 0}, {0, 0, 200}, {30, 0, 0}, {0, 0, 200}), 0, 1e-4f);
  EXPECT_NEAR(Mathp::RelativeVelocity({0, 0, 0}, {0, 0, 100}, {0, 0, 1000}, {0, 0, -100}), 200, 1e-3f);
  // Flying away at 50 from a body at rest gives -50: positive means closing, negative means
  // opening.
  EXPECT_NEAR(Mathp::RelativeVelocity({0, 0, 0}, {0, 0, -50}, {0, 0, 1000}, {0, 0, 0}), -50, 1e-3f);
}
