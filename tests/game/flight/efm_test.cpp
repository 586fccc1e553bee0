// The simple flight model on a bare body in a physics world, in air of a density the test chooses.
#include "game/flight/efm.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/flight/efm_probe.hpp"

using ab::Vec2;
using ab::Vec3;

namespace {

// Checks the flight model at three levels: its static coefficient curves, the angular velocity and
// forces it produces on a bare body, and whole flights of a shipped test body. The constants both
// configure the fixture's body and feed the expected values, so changing one moves both sides
// together. Rate tests place the body with fly, then read bodyRate, which runs the model's update
// directly; force tests step the whole engine and compare velocities. Rates follow one convention
// throughout: the angles (a, b) turn the body at (a, -b) unless trim cancels them.
constexpr float kG = 9.81f;
constexpr float kRotateSpeed = 40;      // deg/s
constexpr float kOverload = 30;         // g
constexpr float kDensity = 0.5f;        // kg/m³
constexpr float kMaxLift = 1.2f;
constexpr float kMaxAngle = 20;         // deg
constexpr float kMaxDrag = 1.6f;
constexpr float kZeroDrag = 0.2f;

// deg/s about the given axes.
void expectNear(const Vec3& got, const Vec3& want, float tol, const char* what) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

struct BareBody : ::testing::Test {
  ab::Engine engine;
  PressureConfig air;
  ab::Entity* entity = nullptr;
  ab::Rigidbody* body = nullptr;
  EFM* efm = nullptr;

  void SetUp() override {
    // Equal keys make the curve flat, so the density is the same at the 1000 m where fly puts the
    // body.
    air.pressureCurve = ab::Curve::linear({{0, kDensity}, {1, kDensity}});
    engine.scene().system<ab::PhysicsWorld>();
    entity = engine.scene().createEntity("body");
    body = entity->addComponent<ab::Rigidbody>();
    body->mass = 100;
    body->useGravity = false;
    efm = entity->addComponent<EFM>();
    efm->rig = body;
    efm->pc.ptr = &air;
    efm->rotateSpeed = kRotateSpeed;
    efm->maxOverloadLimit = kOverload;
    efm->wingArea = 0.5f;
    efm->aspectRatio = 2;
    efm->e = 0.8f;
    efm->maxLiftCoefficient = kMaxLift;
    efm->maxAngleOfAttack = kMaxAngle;
    efm->maxDragCoefficient = kMaxDrag;
    efm->zeroDragCoefficient = kZeroDrag;
  }

  // Flies with `localVelocity` in the body's frame, the body turned by `rotation`.
  void fly(const Vec3& localVelocity, const ab::Quat& rotation = ab::Quat::identity()) {
    body->setPosition({0, 1000, 0});
    body->setRotation(rotation);
    body->setVelocity(rotation * localVelocity);
  }

  // The angular velocity the model writes, in body axes, deg/s.
  Vec3 bodyRate() {
    // No engine step runs between writing and reading, so the rate has not yet been integrated
    // into the attitude and the inverse rotation still matches its frame.
    efm->PhysicsUpdate();
    return body->rotation().inverse() * body->angularVelocity() * (1 / EFM::kDeg2Rad);
  }

  // The overload limit at a speed, deg/s.
  static float limitAt(float speed) { return std::fmin(kOverload * kG * EFM::kRateRad2Deg / speed, kRotateSpeed); }
};

// Velocity in the body frame whose angle of attack and side angle are (a, b) degrees: each is
// the angle of the flow in its own plane (y-z and x-z).
Vec3 flowAt(float speed, float a, float b) {
  // With z fixed at 1, each tangent sets its own angle without disturbing the other, and
  // normalizing keeps the ratios. A positive a puts the path below the nose, a positive b puts it
  // to the left. Angles must stay within 90 degrees either way.
  return Vec3{-std::tan(b * EFM::kDeg2Rad), -std::tan(a * EFM::kDeg2Rad), 1}.normalized() * speed;
}

}  // namespace

TEST_F(BareBody, FirstStepTakesTheBodyMakesRotationKinematicAndClampsCommands) {
  // No rig is assigned and the body is added after the model, so the model has to find it during
  // the step.
  EFM* fresh = engine.scene().createEntity("fresh")->addComponent<EFM>();
  auto* freshBody = fresh->entity().addComponent<ab::Rigidbody>();
  freshBody->centerOfMass = {0, 0.3f, -1};
  // Each axis is clamped to [-1, 1] by itself: 3 becomes 1, -2 becomes -1 and 5 becomes 1.
  fresh->inputRotate = {3, -2, 5};
  engine.step();
  EXPECT_EQ(fresh->rig.get(), freshBody);
  EXPECT_EQ(freshBody->inertiaTensor, Vec3::zero());
  EXPECT_EQ(freshBody->centerOfMass, Vec3::zero());
  EXPECT_EQ(fresh->inputRotate, (Vec3{1, -1, 1}));
}

TEST_F(BareBody, AtRestBothAnglesReadMinus90AndTheBodyTurnsAt90) {
  // Turned, so the body-to-world conversion is exercised too.
  fly(Vec3::zero(), ab::Quat::euler(10, 70, -25));
  // With a and b both -90, the rate (a, -b) is (-90, 90).
  expectNear(bodyRate(), {-90, 90, 0}, 1e-3f, "untrimmed at rest");
}

TEST_F(BareBody, WithoutTrimTheBodyWeathervanesOneDegreePerSecondPerDegree) {
  fly(flowAt(300, 6, -4));
  expectNear(bodyRate(), {6, 4, 0}, 1e-3f, "nose above and left of the path");
}

TEST_F(BareBody, TrimCancelsWeathervaningWhileTheLimitAllows) {
  efm->trim = true;
  fly(flowAt(300, 6, -4));
  // The trim needs about 7.2 deg/s here, so a lower limit would leave part of the weathervane and
  // spoil the zero expected next.
  ASSERT_GT(limitAt(300), std::hypot(6.0f, 4.0f));
  expectNear(bodyRate(), Vec3::zero(), 1e-3f, "no command");

  // Commands turn the body with their sign reversed: 0.25 × 40 gives -10 about x, and -0.2 × 40
  // gives 8 about y.
  efm->inputRotate = {0.25f, -0.2f, 0};
  expectNear(bodyRate(), {-0.25f * kRotateSpeed, 0.2f * kRotateSpeed, 0}, 1e-3f, "exactly the commanded rate");
}

TEST_F(BareBody, WhenTheLimitShortensTheTrimPartOfTheWeathervaneRemains) {
  efm->trim = true;
  const float speed = 6000;  // fast enough for a limit below the angles
  // 30 g at 6000 m/s is 294.3 / 6000 = 0.049 rad/s, or about 2.8 deg/s.
  const float limit = limitAt(speed);
  const Vec2 vane{12, 16};   // (a, -b): 20 deg in all
  ASSERT_LT(limit, vane.length());
  fly(flowAt(speed, vane.x, -vane.y));
  const Vec3 rate = bodyRate();
  // Trim takes the limit off the length of the vane and leaves its direction: 20 - 2.8 = 17.2
  // deg/s, split 0.6 to 0.8 into about 10.3 and 13.8.
  const Vec2 left = vane.normalized() * (vane.length() - limit);
  expectNear(rate, {left.x, left.y, 0}, 1e-3f, "the shortfall of the limit");
}

TEST_F(BareBody, OverloadClampShortensTheCommandAndKeepsItsDirection) {
  // Unclamped this asks for 40 and 20 deg/s, 44.7 in all, which is above even the plain rate
  // limit.
  efm->inputRotate = {1, 0.5f, 0};
  struct Case {
    float speed;  // m/s
    float limit;  // deg/s
  } cases[] = {
      {2000, limitAt(2000)},   // the load factor limits
      {5, kRotateSpeed},       // slow: the rate limit
  };
  for (const Case& c : cases) {
    ASSERT_LT(c.limit, kRotateSpeed * std::hypot(1.0f, 0.5f));
    // Flying straight along the nose keeps both flow angles at zero, so the rate holds the command
    // alone.
    fly({0, 0, c.speed});
    const Vec3 rate = bodyRate();
    EXPECT_NEAR(std::hypot(rate.x, rate.y), c.limit, 0.01f) << c.speed;
    EXPECT_NEAR(rate.y / rate.x, 0.5f, 1e-4f) << c.speed;
    EXPECT_LT(rate.x, 0) << "a nose-up command turns about -x: " << c.speed;
  }
}

// The rise and the fall are both linear, and negative angles mirror the sign. At 65 degrees, 45
// past the peak, half of the 1.2 is left; from 110 on the result stays at zero.
TEST(EfmCoefficients, LiftRisesToItsMaximumThenFallsToZero90DegreesLater) {
  struct Case {
    float angle, lift;
  } cases[] = {
      {0, 0},
      {kMaxAngle / 2, kMaxLift / 2},
      {kMaxAngle, kMaxLift},
      {-kMaxAngle, -kMaxLift},
      {kMaxAngle + 45, kMaxLift / 2},
      {kMaxAngle + 90, 0},
      {kMaxAngle + 150, 0},
      {-(kMaxAngle + 90), 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EFM::LerpLiftCoefficient(c.angle, kMaxLift, kMaxAngle), c.lift, 1e-5f) << c.angle;
}

// Drag ignores the sign of the angle: 45 and -45 both give 0.2 + 1.4 / 2 = 0.9.
TEST(EfmCoefficients, DragRisesFromZeroAngleToItsMaximumAt90AndStays) {
  struct Case {
    float angle, drag;
  } cases[] = {{0, kZeroDrag}, {45, (kZeroDrag + kMaxDrag) / 2}, {-45, (kZeroDrag + kMaxDrag) / 2}, {90, kMaxDrag},
               {170, kMaxDrag}};
  for (const Case& c : cases)
    EXPECT_NEAR(EFM::LerpDragCoefficient(c.angle, kMaxDrag, kZeroDrag), c.drag, 1e-5f) << c.angle;
}

TEST_F(BareBody, WingForcesUseTheDensityAtAltitudeAndSquareTheDragCoefficient) {
  fly({0, 0, 100});
  const float angle = kMaxAngle / 2;
  const Vec2 f = efm->GetWingForces(angle, 0.5f, 100);
  // 100² × 0.5 × 0.5 × 0.5 = 1250, so the lift at half the peak angle is 1250 × 0.6 = 750.
  const float q = 100 * 100 * kDensity * 0.5f * 0.5f;
  const float cd = kZeroDrag + (kMaxDrag - kZeroDrag) * angle / 90;
  EXPECT_NEAR(f.x, q * kMaxLift / 2, 1e-2f);
  // With cd = 0.356 the first term is about 444 and the second about 31; the 2 and 0.8 are the
  // fixture's aspectRatio and e.
  EXPECT_NEAR(f.y, q * cd + q * cd * cd / (2 * 3.1415927f * 0.8f), 1e-2f);

  efm->pc.ptr = nullptr;  // no air data: no air forces
  EXPECT_EQ(efm->GetWingForces(angle, 0.5f, 100), Vec2{});
}

TEST_F(BareBody, ThrustFollowsTheNozzleAndAirForcesFollowTheFlow) {
  // Without air data there is no lift or drag, so the velocity change comes from thrust alone.
  efm->pc.ptr = nullptr;
  efm->thrust = 1000;
  efm->inputThrottle = 0.5f;
  ab::Entity* nozzle = engine.scene().createEntity("nozzle", entity);
  nozzle->transform().setLocalRotation(ab::Quat::euler(0, 90, 0));  // pointing right
  efm->engineVector = nozzle;
  fly({0, 0, 100});
  engine.step();
  const Vec3 dv = body->velocity() - Vec3{0, 0, 100};
  // Half of 1000 on 100 kg for a 0.02 s step adds 0.1 m/s, along x because the nozzle is yawed by
  // 90 degrees.
  expectNear(dv, {500 / body->mass * 0.02f, 0, 0}, 1e-3f, "thrust along the nozzle");

  // Nose above the path: lift is along the body's up; nose right of it: the side force is along right.
  efm->engineVector.reset();
  efm->thrust = 0;
  efm->pc.ptr = &air;
  for (Vec2 angles : {Vec2{8, 0}, Vec2{0, 8}}) {
    const Vec3 v = flowAt(250, angles.x, angles.y);
    fly(v);
    engine.step();
    const Vec3 push = body->velocity() - v;
    // Removing the part along the path takes drag out and leaves the force across the flow.
    const Vec3 across = push - v.normalized() * dot(push, v.normalized());
    const Vec3 expected = angles.x > 0 ? Vec3::up() : Vec3::right();
    // The force stands square to the flow, so it leans 8 degrees from the body axis; cos 8° =
    // 0.9903 only just clears the bound.
    EXPECT_GT(dot(across.normalized(), expected), 0.99f) << angles.x << "," << angles.y;
  }
}

TEST(EfmProbeFlight, TheShippedTestBodyCoastsClimbsAndAcceleratesAsCommanded) {
  std::string error;
  std::unique_ptr<EfmProbe> probe = EfmProbe::load(ab::findContentDir(), error);
  ASSERT_TRUE(probe) << error;
  EXPECT_NE(std::find(probe->bodyIds().begin(), probe->bodyIds().end(), "test/missile_body"), probe->bodyIds().end());
  EXPECT_FALSE(probe->start("aircraft/kestrel", {})) << "an aircraft is no body";

  struct Case {
    const char* what;
    BodyInputs inputs;
    bool faster, climbing;
  } cases[] = {
      {"coasting", {{0, 0, 0}, 1, false, 0}, false, false},
      {"pulling", {{0.5f, 0, 0}, 1, true, 0}, false, true},
      {"powered", {{0, 0, 0}, 1, false, 20000}, true, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(probe->start("test/missile_body", {3000, 400, 0})) << c.what;
    probe->setInputs(c.inputs);
    for (int i = 0; i < 150; ++i) probe->step();
    const BodySample s = probe->sample();
    // Comparing the truth values tests both directions: coasting must end at 400 m/s or less, and
    // powered flight above it.
    EXPECT_EQ(s.speed > 400, c.faster) << c.what << " " << s.speed;
    EXPECT_EQ(s.velocity.y > 20, c.climbing) << c.what << " " << s.velocity.y;
    EXPECT_LT(std::fabs(s.side), 0.5f) << c.what;
    // A trimmed body no longer weathervanes, so its nose may stay off the path while it pulls.
    if (!c.inputs.trim) {
      EXPECT_LT(std::fabs(s.attack), 2) << c.what << ": the nose follows the flight path";
    }
  }
}
