// Rigid body motion: gravity, drag, forces, freezing, game-set rotation, teleports, repeatability.
#include <cmath>

#include "physics_fixture.hpp"

using namespace ab;
using namespace ab::test;

namespace {

struct BodyTest : PhysicsTest {};

// In 2 s the ball falls 0.5 · 9.81 · 4 = 19.62 m. The 1% margin, about 0.2 m, leaves room for the
// error of moving in 0.02 s steps instead of along the exact curve.
TEST_F(BodyTest, FreeFallMatchesHalfGTSquared) {
  Entity* e = entity("ball", {0, 1000, 0});
  e->addComponent<SphereCollider>();
  Rigidbody* rb = body(e);
  steps(100);  // 2 s
  const float t = 2.0f, expected = 0.5f * 9.81f * t * t;
  const float fallen = 1000 - rb->position().y;
  EXPECT_NEAR(fallen, expected, expected * 0.01f);
  EXPECT_NEAR(rb->velocity().y, -9.81f * t, 9.81f * t * 0.01f);
  EXPECT_FLOAT_EQ(rb->position().x, 0);
}

TEST_F(BodyTest, BodyWithoutSolidsFallsTheSame) {
  Entity* e = entity("shell", {0, 1000, 0});
  box(e, {0.2f, 0.2f, 0.2f}, true);
  Rigidbody* rb = body(e);
  steps(100);
  const float expected = 0.5f * 9.81f * 4;
  EXPECT_NEAR(1000 - rb->position().y, expected, expected * 0.01f);
}

// Each step multiplies the velocity by 1 − 2 · 0.02 = 0.96: 9.6 m/s after the first step and 10 ·
// 0.96¹⁰ ≈ 6.65 after ten.
TEST_F(BodyTest, DragScalesVelocityEachStep) {
  Entity* e = entity("b");
  Rigidbody* rb = body(e, 1, false);
  rb->drag = 2;  // 1/s
  rb->setVelocity({10, 0, 0});
  engine.step();
  EXPECT_NEAR(rb->velocity().x, 10 * (1 - 2 * 0.02f), 1e-4f);
  steps(9);
  EXPECT_NEAR(rb->velocity().x, 10 * std::pow(1 - 2 * 0.02f, 10), 1e-3f);
}

// Force and Acceleration act over the 0.02 s step, Impulse and VelocityChange at once; Force and
// Impulse are divided by the mass, the others are not. For 10 units on 2 kg that makes 0.1, 0.2, 5
// and 10 m/s.
TEST_F(BodyTest, ForceModesGiveTheirVelocityChange) {
  struct Case {
    ForceMode mode;
    float expectedDv;  // m/s after one step for 10 units on a 2 kg body
  } cases[] = {
      {ForceMode::Force, 10 * 0.02f / 2},
      {ForceMode::Acceleration, 10 * 0.02f},
      {ForceMode::Impulse, 10 / 2.0f},
      {ForceMode::VelocityChange, 10},
  };
  for (const Case& c : cases) {
    Rigidbody* rb = body(entity("b"), 2, false);
    rb->addForce({10, 0, 0}, c.mode);
    engine.step();
    EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-4f) << int(c.mode);
    scene().destroy(&rb->entity());
  }
}

TEST_F(BodyTest, RelativeForceUsesLocalAxes) {
  Entity* e = entity("b");
  e->transform().setEulerAngles({0, 90, 0});  // local forward is world right
  Rigidbody* rb = body(e, 1, false);
  rb->addRelativeForce({0, 0, 5}, ForceMode::VelocityChange);
  engine.step();
  EXPECT_NEAR(rb->velocity().x, 5, 1e-4f);
  EXPECT_NEAR(rb->velocity().z, 0, 1e-4f);
}

// Gravity, a velocity set after freezing, forces and torque all act against the freeze. The
// position must match exactly, not nearly, and the velocity must read back as zero rather than as
// the 100 m/s that was set.
TEST_F(BodyTest, FreezeAllHoldsAgainstGravityForcesAndVelocity) {
  Entity* e = entity("b", {3, 50, 4});
  box(e, {1, 1, 1});
  Rigidbody* rb = body(e, 10);
  rb->constraints = RigidbodyConstraints::FreezeAll;
  rb->setVelocity({100, 0, 0});
  rb->setAngularVelocity({0, 3, 0});
  const Quat start = e->transform().rotation();
  for (int i = 0; i < 50; ++i) {
    rb->addForce({1e5f, 1e5f, 0});
    rb->addTorque({0, 1e4f, 0});
    engine.step();
  }
  EXPECT_EQ(rb->position(), (Vec3{3, 50, 4}));
  EXPECT_LT(angle(e->transform().rotation(), start), 1e-3f);
  EXPECT_EQ(rb->velocity(), Vec3{});
}

TEST_F(BodyTest, FreezingOneAxisKeepsTheOthersMoving) {
  Rigidbody* rb = body(entity("b", {0, 10, 0}), 1);
  rb->constraints = RigidbodyConstraints::FreezePositionY;
  rb->setVelocity({1, 5, 0});
  steps(50);
  EXPECT_FLOAT_EQ(rb->position().y, 10);
  EXPECT_NEAR(rb->position().x, 1, 1e-4f);
}

TEST_F(BodyTest, ZeroInertiaRotatesOnlyAsTheGameSets) {
  Entity* e = entity("jet", {0, 100, 0});
  box(e, {2, 1, 8});
  Rigidbody* rb = body(e, 1000, false);
  // A zero tensor means that torque can't turn the body, rather than that it turns infinitely
  // easily. Spin then comes only from setAngularVelocity.
  rb->inertiaTensor = {0, 0, 0};
  for (int i = 0; i < 10; ++i) {
    rb->addTorque({0, 1e6f, 0});
    // Pushing sideways 4 m ahead of the centre would yaw a body that had inertia.
    rb->addForceAtPosition({1e5f, 0, 0}, e->transform().position() + Vec3{0, 0, 4});
    engine.step();
  }
  EXPECT_EQ(rb->angularVelocity(), Vec3{});
  EXPECT_LT(angle(e->transform().rotation(), Quat{}), 1e-3f);

  // Positive x pitches the nose down: after a quarter second at 2 rad/s, 0.5 rad of pitch.
  rb->setAngularVelocity({2, 0, 0});
  steps(12);
  rb->setAngularVelocity({2, 0, 0});
  engine.step();
  const Vec3 fwd = e->transform().forward();
  // 13 steps of 0.02 s at 2 rad/s make 0.52 rad. A pitch of that angle gives forward a y of
  // −sin(0.52), so the arcsine of −y reads it back.
  EXPECT_NEAR(std::asin(-fwd.y), 2 * 13 * 0.02f, 1e-3f);
}

TEST_F(BodyTest, TorqueTurnsABodyWithInertia) {
  Entity* e = entity("crate", {0, 100, 0});
  box(e, {1, 1, 1});
  Rigidbody* rb = body(e, 6, false);  // box inertia m·(1+1)/12 = 1 kg·m² about each axis
  rb->angularDrag = 0;
  rb->addTorque({0, 0, 50});  // 50 N·m for one step: Δω = 50 · 0.02 / 1
  engine.step();
  EXPECT_NEAR(rb->angularVelocity().z, 1.0f, 0.02f);
}

TEST_F(BodyTest, BodyTurnsAboutItsCentreOfMass) {
  Entity* e = entity("b", {0, 100, 0});
  box(e, {1, 1, 6});
  Rigidbody* rb = body(e, 100, false);
  // The centre of mass lies 2 m ahead of the origin. A quarter turn about it carries the origin
  // from 2 m behind to 2 m left, from (0, 100, 0) to (−2, 100, 2), while the centre stays put. The
  // origin sets off at π/2 · 2 = π m/s to the left.
  rb->centerOfMass = {0, 0, 2};
  rb->inertiaTensor = {0, 0, 0};
  EXPECT_EQ(rb->worldCenterOfMass(), (Vec3{0, 100, 2}));
  rb->setAngularVelocity({0, kPi / 2, 0});  // a quarter turn to the right in one second
  EXPECT_NEAR(rb->pointVelocity({0, 100, 0}).x, -kPi, 1e-4f) << "the origin swings left as the nose turns right";
  steps(50);
  EXPECT_NEAR(rb->worldCenterOfMass().x, 0, 1e-3f);
  EXPECT_NEAR(rb->worldCenterOfMass().z, 2, 1e-3f);
  EXPECT_NEAR(rb->position().x, -2, 0.01f);
  EXPECT_NEAR(rb->position().z, 2, 0.01f);
}

TEST_F(BodyTest, TransformMovesByGameCodeReachTheBody) {
  Entity* e = entity("b", {0, 0, 0});
  box(e, {1, 1, 1});
  Rigidbody* rb = body(e, 1, false);
  rb->setVelocity({0, 0, 10});
  engine.step();
  e->transform().setPosition({500, 20, 0});
  // The step must take up the new transform before it moves the body: z restarts at 0 and gains 10
  // · 0.02 = 0.2. Had the old pose won, x would still be 0.
  engine.step();
  EXPECT_NEAR(rb->position().x, 500, 1e-3f);
  EXPECT_NEAR(rb->position().z, 0.2f, 1e-3f);
  EXPECT_NEAR(rb->velocity().z, 10, 1e-4f) << "a teleport keeps the velocity";
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndReportsItsSpeed) {
  Entity* e = entity("k", {0, 10, 0});
  box(e, {1, 1, 1});
  Rigidbody* rb = body(e);
  rb->isKinematic = true;
  for (int i = 1; i <= 10; ++i) {
    // 3 m a step is 3 / 0.02 = 150 m/s, a speed the body has to work out from the moves, as none
    // is set.
    e->transform().setPosition({0, 10, 3.0f * i});
    engine.step();
  }
  EXPECT_NEAR(rb->position().y, 10, 1e-5f) << "no gravity on a kinematic body";
  EXPECT_NEAR(rb->velocity().z, 150, 0.01f);
}

TEST_F(BodyTest, InterpolatedPoseLiesBetweenSteps) {
  Rigidbody* rb = body(entity("b"), 1, false);
  rb->interpolation = RigidbodyInterpolation::Interpolate;
  rb->setVelocity({10, 0, 0});
  engine.step();
  engine.runFrame(0.01f);  // half a step, no fixed step runs
  // position() stays at the last fixed step, 0.2 m; the interpolated pose is halfway between the
  // steps at 0 and 0.2.
  EXPECT_NEAR(rb->position().x, 0.2f, 1e-4f);
  EXPECT_NEAR(rb->interpolatedPosition().x, 0.1f, 1e-3f);
}

// Counts trigger entries, to compare runs.
struct EnterCounter : Component {
  int enters = 0;
  void onTriggerEnter(Collider&) override { ++enters; }
};

// Same scene twice: a falling pile, a wheeled body under motor torque and shells through a
// trigger. Every position is bit for bit the same.
std::vector<Vec3> runPile(Engine& engine) {
  Scene& s = engine.scene();
  Entity* ground = s.createEntity("ground");
  auto* g = ground->addComponent<BoxCollider>();
  g->size = {100, 1, 100};
  std::vector<Rigidbody*> bodies;
  Entity* cart = s.createEntity("cart");
  cart->transform().setPosition({20, 2, -30});
  cart->addComponent<BoxCollider>()->size = {2, 0.5f, 4};
  auto* cartBody = cart->addComponent<Rigidbody>();
  cartBody->mass = 2000;
  bodies.push_back(cartBody);
  for (Vec3 p : {Vec3{0, -0.4f, 1.8f}, Vec3{-1, -0.4f, -1.5f}, Vec3{1, -0.4f, -1.5f}}) {
    Entity* w = s.createEntity("wheel", cart);
    w->transform().setLocalPosition(p);
    auto* wc = w->addComponent<WheelCollider>();
    wc->spring = 60000;
    wc->damper = 6000;
    wc->motorTorque = 300;
    if (p.z > 0) wc->steerAngle = 10;
  }
  Entity* zone = s.createEntity("zone");
  zone->transform().setPosition({-20, 5, 0});
  zone->addComponent<BoxCollider>()->isTrigger = true;
  auto* counter = zone->addComponent<EnterCounter>();
  for (int i = 0; i < 5; ++i) {
    Entity* e = s.createEntity("shell");
    // Starts 37 m apart and a pace of 30 m a step (1500 · 0.02) make the shells reach the zone at
    // different points within a step.
    e->transform().setPosition({-20 + 0.1f * i, 5, -200.0f - 37.0f * i});
    auto* b = e->addComponent<BoxCollider>();
    b->size = {0.1f, 0.1f, 0.3f};
    b->isTrigger = true;
    auto* rb = e->addComponent<Rigidbody>();
    rb->useGravity = false;
    rb->setVelocity({0, 0, 1500});
    bodies.push_back(rb);
  }
  for (int i = 0; i < 12; ++i) {
    Entity* e = s.createEntity("crate" + std::to_string(i));
    e->transform().setPosition({0.3f * (i % 3), 2.0f + 1.1f * i, 0.2f * (i % 2)});
    e->transform().setEulerAngles({5.0f * i, 7.0f * i, 3.0f * i});
    e->addComponent<BoxCollider>();
    auto* rb = e->addComponent<Rigidbody>();
    rb->mass = 1 + i;
    bodies.push_back(rb);
  }
  for (int i = 0; i < 200; ++i) engine.step();
  std::vector<Vec3> out;
  for (auto* rb : bodies) out.push_back(rb->position());
  // The trigger count rides along as a last entry, so the caller finds it at back() and the top
  // crate just before it; the cart, added first, is entry 0.
  out.push_back({float(counter->enters), 0, 0});
  return out;
}

TEST(BodyDeterminism, RepeatedRunGivesIdenticalPositions) {
  Engine a, b;
  // The runs use separate engines in one process, so state shared between engines or left over
  // from the first run could show up as a difference.
  const auto first = runPile(a), second = runPile(b);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    // Exact equality, since a tolerance would hide small differences that can grow with more
    // steps.
    EXPECT_EQ(first[i].x, second[i].x);
    EXPECT_EQ(first[i].y, second[i].y);
    EXPECT_EQ(first[i].z, second[i].z);
  }
  EXPECT_EQ(first.back().x, 5) << "every shell went through the trigger";
  EXPECT_LT(first[first.size() - 2].y, 2.0f + 1.1f * 11) << "the pile did fall";
  EXPECT_GT(distance(first[0], {20, 2, -30}), 1) << "the cart rolled";
}

}  // namespace
