// Three wheel colliders under a 10-t body: standing, rolling, braking and turning.
#include <cmath>

#include "physics_fixture.hpp"

using namespace ab;
using namespace ab::test;

namespace {

// The wheel and body pointers stay null until build() runs, so tests that use them call it first.
struct WheelTest : PhysicsTest {
  Rigidbody* jet = nullptr;
  WheelCollider* nose = nullptr;
  WheelCollider* left = nullptr;
  WheelCollider* right = nullptr;

  // Nose gear 6 m ahead, main gear 1 m behind the centre, 2 m either side; struts 1.6 m long.
  void build(bool gameSetRotation = true) {
    // The box is 1 m thick and centred at -0.5, which puts the runway's surface at y = 0.
    Entity* ground = entity("runway", {0, -0.5f, 0});
    box(ground, {400, 1, 4000});
    // The wheels mount 0.6 m below the centre, at y = 1.6, which equals the strut length, so the
    // jet starts with its struts just reaching the runway.
    Entity* e = entity("jet", {0, 2.2f, 0});
    box(e, {2, 1, 12});
    jet = body(e, 10000);
    // Zero inertia is for tests where the game sets the rotation itself; build(false) leaves the
    // tensor alone so that wheel forces can turn the body.
    if (gameSetRotation) jet->inertiaTensor = {0, 0, 0};
    nose = wheel(e, {0, -0.6f, 6});
    left = wheel(e, {-2, -0.6f, -1});
    right = wheel(e, {2, -0.6f, -1});
  }
  WheelCollider* wheel(Entity* parent, const Vec3& at) {
    return entity("wheel", at, parent)->addComponent<WheelCollider>();
  }
  // Takes a plain function pointer, so only lambdas without captures fit.
  void forEachWheel(void (*fn)(WheelCollider&)) {
    for (WheelCollider* w : {nose, left, right}) fn(*w);
  }
};

TEST_F(WheelTest, ThreeWheelsHoldTenTonnesOnFlatGround) {
  build();
  steps(150);
  // The height after settling is the reference; two more seconds may shift it by at most 5 mm.
  const float y = jet->position().y;
  steps(100);
  EXPECT_NEAR(jet->position().y, y, 0.005f) << "settled, not bouncing";
  EXPECT_LT(std::fabs(jet->velocity().y), 0.01f);
  EXPECT_GT(y, 1.0f) << "the fuselage stays clear of the runway";
  float load = 0;
  for (WheelCollider* w : {nose, left, right}) {
    ASSERT_TRUE(w->isGrounded());
    WheelHit hit;
    ASSERT_TRUE(w->getGroundHit(hit));
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    EXPECT_EQ(hit.collider->entity().name(), "runway");
    load += hit.force;
  }
  // Together the wheels must carry the whole weight, 98100 N, within 2 %, or 1962 N.
  EXPECT_NEAR(load, 10000 * 9.81f, 10000 * 9.81f * 0.02f);
}

TEST_F(WheelTest, RollsUnderMotorTorqueAndStopsOnBrakes) {
  build();
  steps(100);
  // Equal torque on both main wheels leaves no net yaw, hence the check below that v.x stays near
  // zero.
  left->motorTorque = right->motorTorque = 8000;  // N·m
  steps(250);  // 5 s
  const Vec3 v = jet->velocity();
  EXPECT_GT(v.z, 5.0f);
  EXPECT_LT(std::fabs(v.x), 0.01f) << "rolls straight";
  EXPECT_GT(left->rpm(), 10);

  forEachWheel([](WheelCollider& w) {
    w.motorTorque = 0;
    w.brakeTorque = 5000;
  });
  steps(250);
  EXPECT_LT(jet->velocity().length(), 0.05f);
  // The speed limit alone would still allow 0.1 m of creep in these 2 s, so the position is
  // checked to 1 cm as well.
  const Vec3 stopped = jet->position();
  steps(100);
  EXPECT_LT(distance(jet->position(), stopped), 0.01f) << "brakes hold it";
}

TEST_F(WheelTest, BrakesHoldAgainstASmallThrust) {
  build();
  steps(100);
  forEachWheel([](WheelCollider& w) { w.brakeTorque = 5000; });
  const Vec3 start = jet->position();
  // Without brakes, 20000 N on 10 t is 2 m/s², or 16 m over these 4 s; the brakes must keep it
  // within 2 cm.
  for (int i = 0; i < 200; ++i) {
    jet->addForce({0, 0, 20000});  // N, well under three brakes' grip
    engine.step();
  }
  EXPECT_LT(distance(jet->position(), start), 0.02f);
}

TEST_F(WheelTest, VelocityFollowsTheHeadingTheGameTurnsTo) {
  build();
  steps(100);
  jet->setVelocity({0, 0, 10});
  for (int i = 0; i < 150; ++i) {
    // Set again before every step so that the yaw rate stays at 0.2 rad/s throughout: 150 steps
    // are 3 s, which makes 0.6 rad or about 34°.
    jet->setAngularVelocity({0, 0.2f, 0});  // yaw right, as the flight model steers on the ground
    engine.step();
  }
  jet->setAngularVelocity({});
  // Gives the tyres a moment without yaw to bring the velocity into line with the heading.
  steps(20);
  const Vec3 heading = jet->transform().forward();
  const Vec3 v = jet->velocity();
  EXPECT_NEAR(angle(Vec3{0, 0, 1}, heading), 0.2f * 3 * kRad2Deg, 1) << "turned as set";
  EXPECT_LT(angle(projectOnPlane(v, Vec3::up()), projectOnPlane(heading, Vec3::up())), 3) << "no side slip";
}

TEST_F(WheelTest, SteeredNoseWheelTurnsABodyWithInertia) {
  build(false);
  steps(100);
  // The jet needs speed before the steering can turn it, so it gets 2 s of drive first; the torque
  // stays on through the turn.
  left->motorTorque = right->motorTorque = 8000;
  steps(100);
  nose->steerAngle = 20;  // deg, right
  steps(200);
  const Vec3 heading = jet->transform().forward();
  // For an upright body, 0.2 means the nose has swung at least about 11.5° from +z.
  EXPECT_GT(heading.x, 0.2f) << "turned right";
  EXPECT_LT(std::fabs(jet->transform().up().y - 1), 0.01f) << "stayed upright";
}

// Several geared bodies side by side: each wheel stands on what lies under it, a body's deck or
// the runway, never on the body next to it or its own.
TEST_F(WheelTest, EachWheelFindsTheGroundUnderItAmongOtherBodies) {
  build();
  // The deck's top is at y = 1, and the jet on it starts 1 m higher than the one on the runway, so
  // their settled heights must differ by 1 m too. Being kinematic, the deck does not sink under
  // the load.
  Entity* deck = entity("deck", {30, 0.5f, 0});
  box(deck, {12, 1, 20});
  body(deck, 50000)->isKinematic = true;
  Entity* onDeck = entity("jet on deck", {30, 3.2f, 0});
  box(onDeck, {2, 1, 12});
  body(onDeck, 10000)->inertiaTensor = {0, 0, 0};
  WheelCollider* deckWheels[] = {wheel(onDeck, {0, -0.6f, 6}), wheel(onDeck, {-2, -0.6f, -1}),
                                 wheel(onDeck, {2, -0.6f, -1})};
  // Hangs without gravity, its underside at y = 4.5, over a jet whose box tops out at 2.7. The
  // wheels below must look down past their own body and ignore this one.
  Entity* above = entity("hovering", {60, 5, 0});
  box(above, {4, 1, 4});
  body(above, 1000, false);
  Entity* under = entity("jet under it", {60, 2.2f, 0});
  box(under, {2, 1, 12});
  body(under, 10000)->inertiaTensor = {0, 0, 0};
  WheelCollider* underWheels[] = {wheel(under, {0, -0.6f, 6}), wheel(under, {-2, -0.6f, -1}),
                                  wheel(under, {2, -0.6f, -1})};
  steps(150);
  struct Case {
    WheelCollider* wheel;
    const char* ground;
  };
  const Case cases[] = {{nose, "runway"},          {left, "runway"},          {right, "runway"},
                        {deckWheels[0], "deck"},   {deckWheels[1], "deck"},   {deckWheels[2], "deck"},
                        {underWheels[0], "runway"}, {underWheels[1], "runway"}, {underWheels[2], "runway"}};
  for (const Case& c : cases) {
    WheelHit hit;
    ASSERT_TRUE(c.wheel->getGroundHit(hit)) << c.ground;
    EXPECT_EQ(hit.collider->entity().name(), c.ground);
  }
  EXPECT_NEAR(onDeck->transform().position().y - jet->position().y, 1, 0.01f) << "stands as high on the deck";
}

TEST_F(WheelTest, DroppedOntoTerrainLandsOnItsWheels) {
  // A jet let go above a height field: in the air its wheels find nothing, then it stands on them
  // at the ground's height. A 60 m peak in a far corner keeps the fall inside the terrain's box.
  struct Case {
    const char* what;
    float ground;  // m, the samples round the drop point
    float dropFrom;
  };
  const Case cases[] = {{"onto the flat", 0, 4}, {"onto a raised plateau", 10, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* field = terrain({-80, 0, -80}, 9, 20);
    std::vector<float> h = field->heights();
    // Samples 2 to 6 lie between -40 and 40 m on both axes, so the whole jet comes down on level
    // ground at c.ground.
    for (int j = 2; j <= 6; ++j)
      for (int i = 2; i <= 6; ++i) h[size_t(j) * 9 + size_t(i)] = c.ground;
    // Index 8 is the last sample of the first row, at x = 80, z = -80, far from the landing spot.
    h[8] = 60;
    field->setHeights(9, 9, 20, std::move(h));
    Entity* e = entity("jet", {0, c.dropFrom, 0});
    box(e, {2, 1, 12});
    Rigidbody* rb = body(e, 10000);
    rb->inertiaTensor = {0, 0, 0};
    WheelCollider* wheels[] = {wheel(e, {0, -0.6f, 6}), wheel(e, {-2, -0.6f, -1}), wheel(e, {2, -0.6f, -1})};
    // In 0.1 s the jet falls only about 5 cm, and its struts still end some 1.75 m above the
    // ground.
    steps(5);
    for (WheelCollider* w : wheels) EXPECT_FALSE(w->isGrounded());
    steps(300);
    for (WheelCollider* w : wheels) {
      WheelHit hit;
      ASSERT_TRUE(w->getGroundHit(hit));
      EXPECT_EQ(hit.collider, field);
      EXPECT_NEAR(hit.point.y, c.ground, 0.01f);
    }
    EXPECT_GT(rb->position().y, c.ground + 1) << "the fuselage stays clear of the ground";
    EXPECT_LT(std::fabs(rb->velocity().y), 0.01f);
    // Both cases use the same spot in one scene, so the jet and its terrain go before the next
    // pair is built.
    scene().destroy(e);
    scene().destroy(&field->entity());
    steps(1);
  }
}

TEST_F(WheelTest, WheelInTheAirIsNotGrounded) {
  Entity* e = entity("jet", {0, 50, 0});
  body(e, 10000);
  WheelCollider* w = entity("wheel", {0, -1, 0}, e)->addComponent<WheelCollider>();
  entity("runway", {0, -0.5f, 0});
  steps(5);
  EXPECT_FALSE(w->isGrounded());
  WheelHit hit;
  // A marker value: a failed getGroundHit must leave the caller's struct untouched.
  hit.force = -1;
  EXPECT_FALSE(w->getGroundHit(hit));
  EXPECT_EQ(hit.force, -1);
}

}  // namespace
