// The flight model's step rules on a bare body: one Rigidbody and an NFM, no wheels, in a
// physics world, with a density the test chooses.
#include "game/flight/nfm.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/mathp.hpp"

using ab::Vec3;

namespace {

constexpr float kMass = 10000;    // kg
constexpr int kThrust = 100000;   // N
constexpr float kG = 9.81f;

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct BareAircraft : ::testing::Test {
  ab::Engine engine;
  PressureConfig air;
  AirfoilConfig foil;
  ab::Rigidbody* body = nullptr;
  NFM* nfm = nullptr;

  void SetUp() override { build(0); }

  // A fresh aircraft in air of constant density.
  void build(float density) {
    air.pressureCurve = ab::Curve::linear({{0, density}, {1, density}});
    ab::Scene& scene = engine.scene();
    scene.system<ab::PhysicsWorld>();
    ab::Entity* e = scene.createEntity("aircraft");
    body = e->addComponent<ab::Rigidbody>();
    body->mass = kMass;
    body->inertiaTensor = {0, 0, 0};
    nfm = e->addComponent<NFM>();
    nfm->rig = body;
    nfm->pc.ptr = &air;
    nfm->airfoil.ptr = &foil;
    nfm->thrust = kThrust;
    nfm->baseWeight = static_cast<int>(kMass);
    nfm->rotateSpeed = {20, 6, 180};
    nfm->aligningRate = {1, 1.5f};
    nfm->wingArea = {30, 6};
    nfm->aspectRatio = nfm->aspectRatioWhenMaxSweepBack = 4;
    nfm->e = 0.8f;
    nfm->flapLimitSpeed = 100;
    nfm->respondSpeed = 0.08f;
    nfm->rudderInertance = {0.3f, 0.3f, 0.3f};
    nfm->rudderLimitSpeed = 200;
  }

  // Level and along +z unless told otherwise, at `alt` metres.
  void fly(float alt, const Vec3& velocity, const ab::Quat& rotation = ab::Quat::identity()) {
    body->setPosition({0, alt, 0});
    body->setRotation(rotation);
    body->setVelocity(velocity);
    nfm->lastVelocity = velocity;
  }

  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.step();
  }
};

}  // namespace

TEST_F(BareAircraft, SpoolRisesLinearlyThenEasesIn) {
  fly(1000, {0, 0, 0});
  nfm->inputThrottle = 1;
  int n = 0;
  for (int checkpoint : {1, 100, 400, 480}) {
    steps(checkpoint - n);
    n = checkpoint;
    EXPECT_NEAR(nfm->engineSpeed, 0.002f * n, 1e-4f) << n << " steps";
  }
  float last = nfm->engineSpeed, lastRise = NFM::kSpoolStep;
  for (int i = 0; i < 200; ++i) {
    steps(1);
    const float rise = nfm->engineSpeed - last;
    EXPECT_LE(rise, lastRise + 1e-6f);
    EXPECT_LT(nfm->engineSpeed, 1.0f);
    last = nfm->engineSpeed;
    lastRise = rise;
  }
  EXPECT_GT(nfm->engineSpeed, 0.999f);
  EXPECT_FLOAT_EQ(nfm->disEngineSpeed(), nfm->engineSpeed);
}

// With no air the only force besides gravity is thrust, so the load factor along the nose is T/(m g).
TEST_F(BareAircraft, ThrustLawJumpsAtTheBreakAndLapsesWithAltitude) {
  const struct { float spool, alt, share; } cases[] = {
      {0.4f, 0, 0.175f}, {0.8f, 0, 0.35f}, {0.81f, 0, 0.81f}, {1, 0, 1},
      {1, 10000, 0.70710678f}, {1, 20000, 0}, {1, 21000, 0}, {0.9f, 5000, 0.9f * 0.92387953f},
  };
  for (auto c : cases) {
    fly(c.alt, {0, 0, 0});
    nfm->engineSpeed = nfm->inputThrottle = c.spool;
    steps(3);
    EXPECT_NEAR(nfm->gForce.z * kMass * kG, c.share * kThrust, 0.01f * kThrust) << c.spool << " at " << c.alt;
    EXPECT_NEAR(nfm->gForce.y, 0, 1e-3f);
  }
  EXPECT_FLOAT_EQ(NFM::thrustLapse(30000), 0);
}

TEST_F(BareAircraft, StallWarningPushesTheStickFrom75PercentOfTheStallAngle) {
  const struct { float alpha, command, after; } cases[] = {
      {10, 1, 1}, {12, 1, 1}, {14, 1, 0.5f}, {16, 1, 0}, {16, 0, -1}, {20, 1, -1}, {20, 0.8f, -1}, {-16, 0, 1}, {-14, -1, -0.5f},
  };
  const float rad = ab::kDeg2Rad;
  for (auto c : cases) {
    // The nose is `alpha` above the flight path: the air comes from below.
    fly(1000, Vec3{0, -std::sin(c.alpha * rad), std::cos(c.alpha * rad)} * 150);
    nfm->trim = {};
    nfm->inputRotate = {c.command, 0, 0};
    steps(1);
    EXPECT_NEAR(nfm->inputRotate.x, c.after, 1e-3f) << "alpha " << c.alpha << " command " << c.command;
  }
  // At 20 degrees the push is 2: a full pull of 1 still ends at -1 only because of the clamp.
  fly(1000, Vec3{0, -std::sin(20 * rad), std::cos(20 * rad)} * 150);
  nfm->trim = {1.5f, 0, 0};
  nfm->inputRotate = {1, 0, 0};
  steps(1);
  EXPECT_NEAR(nfm->inputRotate.x, 0.5f, 1e-3f);
}

TEST_F(BareAircraft, FlapsGoByIndicatedSpeedGearByTrueSpeed) {
  build(1.225f);
  // Density 1.225 everywhere: change it per case through the curve instead of the altitude.
  const struct { float density, speed, flap0, gear0, flap, gear; } cases[] = {
      {1.225f, 120, 0, 0, 0, 0},          // too fast for both
      {1.225f, 80, 0, 0, 0.1f, 0.2f},     // both extend below the limit
      {0.4135f, 120, 0, 0, 0.1f, 0},      // indicated 69.7: flaps out, true 120: gear stays up
      {1.225f, 120, 1, 1, 0.9f, 0.8f},    // already out above the limit: both retract
  };
  for (auto c : cases) {
    air.pressureCurve = ab::Curve::linear({{0, c.density}, {1, c.density}});
    fly(1000, {0, 0, c.speed});
    nfm->realInputFlap = c.flap0;
    nfm->realInputGear = c.gear0;
    nfm->inputFlap = 1;
    nfm->inputGear = true;
    steps(10);
    EXPECT_NEAR(nfm->realInputFlap, c.flap, 1e-4f) << c.density << " " << c.speed;
    EXPECT_NEAR(nfm->realInputGear, c.gear, 1e-4f) << c.density << " " << c.speed;
  }
}

TEST_F(BareAircraft, ZeroSpeedDividesNothing) {
  build(1.225f);
  fly(2000, {0, 0, 0});
  EXPECT_EQ(nfm->indicatedSpeed(), 0);
  nfm->inputRotate = {1, -1, 1};
  nfm->inputThrottle = 0.5f;
  // Surfaces parked half out: with no lift they stay put, and the speed factor falls back to 1.
  nfm->realInputRotate = {0.5f, 0.5f, 0.5f};
  steps(1);
  EXPECT_EQ(nfm->GetTotalForceV3({1000, 1000}, Vec3::right()), Vec3::zero());
  EXPECT_EQ(nfm->animRotate, Vec3(0, 0.5f, 0.5f));
  EXPECT_EQ(nfm->fmState, NFM::FlightModelState::OnAir);
  // Falling from rest builds speed with nothing going non-finite on the way.
  for (int i = 0; i < 200; ++i) {
    steps(1);
    ASSERT_TRUE(finite(nfm->gForce) && finite(nfm->trim) && finite(nfm->realInputRotate) && finite(nfm->animRotate)) << i;
    ASSERT_TRUE(finite(body->velocity()) && finite(body->angularVelocity())) << i;
  }
  EXPECT_GT(body->velocity().length(), 20);
}

// Authored angles at the edge of the table (a stall angle of 0, a post-stall maximum at 90°)
// once gave NaN from the first or second step of a start from rest.
TEST_F(BareAircraft, DegenerateAirfoilAnglesStayFiniteFromRest) {
  const struct { const char* name; float stall, min, max; } cases[] = {
      {"stall angle 0", 0, 20, 40}, {"maximum at 90", 16, 20, 90}, {"all at 0", 0, 0, 0}};
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    foil = AirfoilConfig{};
    foil.airfoilBeforeStallMaxAngleOfAttack = c.stall;
    foil.airfoilAfterStallMinClAngleOfAttack = c.min;
    foil.airfoilAfterStallMaxClAngleOfAttack = c.max;
    build(1.225f);
    fly(2000, {0, 0, 0});
    nfm->inputThrottle = 1;
    for (int i = 0; i < 150; ++i) {
      steps(1);
      ASSERT_TRUE(finite(body->position()) && finite(body->velocity()) && finite(body->angularVelocity())) << i;
      ASSERT_TRUE(finite(nfm->realInputRotate) && finite(nfm->inputRotate)) << i;
    }
  }
}

// Runs after the flight model in the same fixed pass: sees what it wrote before physics steps.
struct AngularSpy : ab::Component {
  Vec3 seen;
  void fixedUpdate() override { seen = getComponent<ab::Rigidbody>()->angularVelocity(); }
};

TEST_F(BareAircraft, DestroyedStaysDestroyedFrozenAndUnsteered) {
  build(1.225f);
  auto* spy = body->entity().addComponent<AngularSpy>();
  fly(3000, {0, 0, 200});
  nfm->inputRotate = {0, 0, 1};
  steps(20);
  ASSERT_GT(spy->seen.length(), 0.1f) << "rolling before it dies";
  nfm->fmState = NFM::FlightModelState::Destory;
  steps(1);
  const Vec3 where = body->position();
  for (int i = 0; i < 50; ++i) {
    nfm->inputRotate = {1, 1, 1};
    steps(1);
    EXPECT_EQ(spy->seen, Vec3::zero());
  }
  EXPECT_EQ(nfm->fmState, NFM::FlightModelState::Destory);
  EXPECT_EQ(body->constraints, ab::RigidbodyConstraints::FreezeAll);
  EXPECT_LT(distance(body->position(), where), 0.01f);
}

TEST_F(BareAircraft, MachStopsFallingAbove11100Metres) {
  const struct { float alt, speed, mach; } cases[] = {
      {0, 340.26f, 1}, {11100, 294.6f, 1}, {15000, 294.6f, 1}, {15000, 589.2f, 2}, {25000, 147.3f, 0.5f},
  };
  for (auto c : cases) {
    fly(c.alt, {0, 0, c.speed});
    EXPECT_NEAR(nfm->machNumber(), c.mach, 2e-3f) << c.alt;
  }
}

TEST_F(BareAircraft, ControlSurfacesStepAtMostRespondSpeedAndStayInRange) {
  const Vec3 next = NFM::GetRealInputValue({1, -1, 0.01f}, {0, 0, 0.9f}, 0.08f, {10, 0.5f, 1000});
  EXPECT_NEAR(next.x, 0.08f, 1e-6f);   // limited by the respond speed
  EXPECT_NEAR(next.y, -0.08f, 1e-6f);  // 0.5 per unit of error would be 0.5: still limited
  EXPECT_NEAR(next.z, 0.82f, 1e-6f);
  EXPECT_NEAR(NFM::GetRealInputValue({1, 0, 0}, {0.99f, 0, 0}, 0.08f, {1, 1, 1}).x, 1.0f, 1e-6f);
  EXPECT_NEAR(NFM::GetRealInputValue({0.5f, 0, 0}, {0, 0, 0}, 1, {0.2f, 1, 1}).x, 0.1f, 1e-6f);
}
