// Resting contact, trigger and collision hooks, fast projectiles and the layer matrix.
#include "engine/physics/layers.hpp"
#include "physics_fixture.hpp"

using namespace ab;
using namespace ab::test;

namespace {

// The layer matrix is a process-wide singleton, so a test that changes it would affect later ones
// unless the defaults come back afterwards.
struct ContactTest : PhysicsTest {
  void TearDown() override { PhysicsLayers::instance().useDefaults(); }
};

TEST_F(ContactTest, BoxComesToRestOnHeightFieldAndStaysPut) {
  terrain({-64, 0, -64}, 9, 16);
  Entity* e = entity("crate", {0.5f, 3, 0.3f});
  box(e, {1, 1, 1});
  Rigidbody* rb = body(e, 50);
  steps(150);  // 3 s: fallen and settled
  const Vec3 settled = rb->position();
  EXPECT_NEAR(settled.y, 0.5f, 0.05f);
  // Five more seconds catch a slow creep that the first check can't see.
  steps(250);
  EXPECT_LT(distance(rb->position(), settled), 0.01f);
  EXPECT_LT(rb->velocity().length(), 0.05f);
}

TEST_F(ContactTest, FallingBodiesMeetTheGroundWhereItLies) {
  // Flat ground at 0 with a raised 8 × 8 m plateau at 6 m round the origin and a 100 m peak in one
  // corner, so the boxes fall inside the terrain's box: onto the plateau's rim, beside it onto the
  // flat, and fast enough to cover metres in a step.
  struct Case {
    const char* what;
    Vec3 start;
    Vec3 size;
    float fallSpeed;
    float restsAbove;  // m: where the box's centre ends up
    float restsBelow;
  };
  // On the rim, the 2 m box spans 2.2 to 4.2 in x, so it hangs 0.2 m past the edge at 4 and rests
  // at 6 + 0.5 = 6.5.
  const Case cases[] = {
      {"on the plateau's rim", {3.2f, 40, -3.2f}, {2, 1, 2}, 0, 6.4f, 6.6f},
      {"beside the plateau", {-12, 40, -12}, {1, 1, 1}, 0, 0.4f, 0.6f},
      {"thrown down fast onto the flat", {-11, 60, 11}, {2, 2, 2}, 60, 0.9f, 1.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* ground = terrain({-16, 0, -16}, 9, 4);
    std::vector<float> h = ground->heights();
    // Samples 3 to 5 lie at −16 + 4 · 3 = −4 to 4, which makes the 8 m plateau.
    for (int j = 3; j <= 5; ++j)
      for (int i = 3; i <= 5; ++i) h[size_t(j) * 9 + size_t(i)] = 6;
    // Sample 8 of row 0 is the corner at x 16, z −16. Its 100 m peak lifts the top of the
    // terrain's bounds above the starts at 40 and 60 m, so the bounds alone can't tell where a box
    // meets the ground.
    h[8] = 100;
    ground->setHeights(9, 9, 4, std::move(h));
    Entity* e = entity("crate", c.start);
    box(e, c.size);
    Rigidbody* rb = body(e, 20);
    rb->setVelocity({0, -c.fallSpeed, 0});
    auto* probe = e->addComponent<ContactProbe>();
    steps(250);
    EXPECT_GT(rb->position().y, c.restsAbove);
    EXPECT_LT(rb->position().y, c.restsBelow);
    EXPECT_GE(probe->collisionEnter, 1);
    scene().destroy(e);
    scene().destroy(&ground->entity());
    steps(1);
  }
}

TEST_F(ContactTest, TriggerAndSolidContactsReachTheRightHooks) {
  Entity* floor = entity("floor", {0, 0, 0});
  box(floor, {20, 1, 20});
  auto* floorProbe = floor->addComponent<ContactProbe>();
  // The zone spans y 2 to 4 and the floor's top is at 0.5. The 1 m crate enters when its centre
  // drops to 4.5, leaves at 1.5 and lands at 1, so the exit comes before the landing and the log
  // order below is fixed.
  Entity* zone = entity("zone", {0, 3, 0});
  box(zone, {4, 2, 4}, true);
  auto* zoneProbe = zone->addComponent<ContactProbe>();

  Entity* crate = entity("crate", {0, 6, 0});
  box(crate, {1, 1, 1});
  body(crate, 5);
  auto* crateProbe = crate->addComponent<ContactProbe>();
  steps(100);

  // Through the zone and onto the floor.
  EXPECT_EQ(crateProbe->triggerEnter, 1);
  EXPECT_EQ(crateProbe->triggerExit, 1);
  EXPECT_GT(crateProbe->triggerStay, 0);
  EXPECT_EQ(zoneProbe->triggerEnter, 1);
  EXPECT_EQ(zoneProbe->triggerExit, 1);
  EXPECT_EQ(zoneProbe->collisionEnter, 0) << "a trigger never gets collision hooks";
  EXPECT_EQ(crateProbe->collisionEnter, 1);
  EXPECT_EQ(crateProbe->collisionExit, 0);
  EXPECT_GT(crateProbe->collisionStay, 10);
  EXPECT_EQ(floorProbe->collisionEnter, 1);
  EXPECT_EQ(floorProbe->triggerEnter, 0);

  const std::vector<std::string> order = {"trigger-enter:zone", "trigger-exit:zone", "collision-enter:floor"};
  EXPECT_EQ(crateProbe->log, order);
  const Collision& c = crateProbe->lastCollision;
  EXPECT_EQ(c.entity, floor);
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_NEAR(c.contacts.front().normal.y, 1, 1e-3f) << "normal points from the floor toward the crate";
  // Each side gets its own view of the contact, with the normal turned round.
  EXPECT_NEAR(floorProbe->lastCollision.contacts.front().normal.y, -1, 1e-3f);
  EXPECT_NEAR(c.contacts.front().point.y, 0.5f, 0.05f);
}

TEST_F(ContactTest, ImpactReportsRelativeVelocity) {
  Entity* floor = entity("floor");
  box(floor, {20, 1, 20});
  // The gap is 1.2 − 0.5 − 0.5 = 0.2 m. Falling it from 5 m/s gives √(25 + 2 · 9.81 · 0.2) ≈ 5.4
  // m/s at impact; the report must hold that speed, not the one left after the contact stopped the
  // crate.
  Entity* crate = entity("crate", {0, 1.2f, 0});
  box(crate, {1, 1, 1});
  Rigidbody* rb = body(crate, 5);
  rb->setVelocity({0, -5, 0});
  auto* probe = crate->addComponent<ContactProbe>();
  auto* floorProbe = floor->addComponent<ContactProbe>();
  steps(30);
  ASSERT_EQ(probe->collisionEnter, 1);
  EXPECT_NEAR(probe->firstCollision.relativeVelocity.y, -5.4f, 0.4f) << "this body's velocity against the other's";
  EXPECT_NEAR(floorProbe->firstCollision.relativeVelocity.y, 5.4f, 0.4f);
  EXPECT_EQ(floorProbe->firstCollision.rigidbody, rb);
  EXPECT_NEAR(rb->position().y, 1.0f, 0.02f);
}

TEST_F(ContactTest, ChildColliderContactsReachTheBodyEntityToo) {
  Entity* floor = entity("floor");
  box(floor, {20, 1, 20});
  Entity* jet = entity("jet", {0, 3, 0});
  body(jet, 100);
  auto* bodyProbe = jet->addComponent<ContactProbe>();
  // The gear has a collider but no body of its own, so it belongs to the jet's, and both entities
  // get the hook. The jet's height is the floor top 0.5 + half a box 0.25 + the 1 m offset = 1.75.
  Entity* gear = entity("gear", {0, -1, 0}, jet);
  box(gear, {0.5f, 0.5f, 0.5f});
  auto* gearProbe = gear->addComponent<ContactProbe>();
  steps(60);
  EXPECT_EQ(gearProbe->collisionEnter, 1);
  EXPECT_EQ(bodyProbe->collisionEnter, 1);
  EXPECT_NEAR(jet->transform().position().y, 1.75f, 0.05f) << "the child's box holds the whole body up";
}

// A fast shell through a 1 m trigger box, at several speeds and offsets: exactly one enter and one exit.
TEST_F(ContactTest, FastProjectileFiresOneEnterPerTriggerItCrosses) {
  // At these speeds a step covers 16 to 40 m, far more than the 1 m box, so testing only the end
  // positions could miss it. The odd start distances shift where the steps fall around the target.
  struct Case {
    float speed;   // m/s
    float startZ;  // m, start phase relative to the target
  } cases[] = {{1200, -300}, {1200, -300.37f}, {2000, -500.11f}, {2000, -499.5f}, {800, -200.25f}};
  int index = 0;
  for (const Case& c : cases) {
    Entity* target = entity("target" + std::to_string(index), {100.0f * index, 50, 0});
    box(target, {1, 1, 1}, true);
    auto* targetProbe = target->addComponent<ContactProbe>();
    Entity* shell = entity("shell", {100.0f * index, 50.2f, c.startZ});
    box(shell, {0.1f, 0.1f, 0.4f}, true);
    Rigidbody* rb = body(shell, 0.1f, false);
    rb->setVelocity({0, 0, c.speed});
    auto* shellProbe = shell->addComponent<ContactProbe>();
    // Time to fly twice the start distance, plus two steps: 2 · 300 / 1200 / 0.02 is about 25
    // steps.
    steps(int(2 * -c.startZ / c.speed / 0.02f) + 2);
    EXPECT_EQ(targetProbe->triggerEnter, 1) << "speed " << c.speed << " from " << c.startZ;
    EXPECT_EQ(targetProbe->triggerExit, 1) << "speed " << c.speed << " from " << c.startZ;
    EXPECT_EQ(shellProbe->triggerEnter, 1);
    EXPECT_GT(rb->position().z, 0) << "the shell flew on";
    scene().destroy(shell);
    scene().destroy(target);
    ++index;
  }
}

// A kinematic missile moved by its own code, 12 m a step, is swept from where it was.
TEST_F(ContactTest, KinematicMoverMovedByTransformStillTriggers) {
  Entity* target = entity("target", {0, 0, 100});
  box(target, {1, 1, 1}, true);
  auto* probe = target->addComponent<ContactProbe>();
  Entity* missile = entity("missile", {0, 0, 0});
  box(missile, {0.3f, 0.3f, 2}, true);
  body(missile)->isKinematic = true;
  for (int i = 1; i <= 20; ++i) {
    // Step 8 ends at z 96.37 and step 9 at 108.37, while the 2 m missile overlaps the target only
    // between 98.5 and 101.5, so no end position touches it.
    missile->transform().setPosition({0, 0.3f, 12.0f * i + 0.37f});
    engine.step();
  }
  EXPECT_EQ(probe->triggerEnter, 1);
  EXPECT_EQ(probe->triggerExit, 1);
}

TEST_F(ContactTest, FastSolidStopsAtAThinWall) {
  Entity* wall = entity("wall", {0, 0, 10});
  box(wall, {10, 10, 0.2f});
  Entity* slug = entity("slug", {0, 0, 0});
  box(slug, {0.3f, 0.3f, 0.3f});
  Rigidbody* rb = body(slug, 1, false);
  // This is 40 m a step, against a wall 0.2 m thick and 10 m away.
  rb->setVelocity({0, 0, 2000});
  auto* probe = slug->addComponent<ContactProbe>();
  steps(5);
  EXPECT_LT(rb->position().z, 10) << "it did not pass through";
  EXPECT_EQ(probe->collisionEnter, 1);
  EXPECT_LE(rb->velocity().z, 1e-3f);
}

TEST_F(ContactTest, IgnoredLayerPairsNeitherCollideNorTrigger) {
  PhysicsLayers::instance().setCollides(8, 9, false);
  Entity* floor = entity("floor");
  box(floor, {20, 1, 20});
  floor->setLayer(8);
  Entity* zone = entity("zone", {0, 3, 0});
  box(zone, {4, 2, 4}, true);
  zone->setLayer(8);
  Entity* crate = entity("crate", {0, 6, 0});
  crate->setLayer(9);
  box(crate, {1, 1, 1});
  Rigidbody* rb = body(crate, 5);
  auto* probe = crate->addComponent<ContactProbe>();
  steps(100);
  EXPECT_EQ(probe->triggerEnter, 0);
  EXPECT_EQ(probe->collisionEnter, 0);
  EXPECT_LT(rb->position().y, -5) << "fell through the floor it ignores";
}

TEST_F(ContactTest, DisabledColliderStopsContactsAndReturnsWhenEnabled) {
  Entity* floor = entity("floor");
  BoxCollider* floorBox = box(floor, {20, 1, 20});
  Entity* crate = entity("crate", {0, 1.1f, 0});
  box(crate, {1, 1, 1});
  Rigidbody* rb = body(crate, 5);
  steps(20);
  const float resting = rb->position().y;
  EXPECT_NEAR(resting, 1.0f, 0.05f);
  // Switching off the floor must also free a body that has come to rest on it; 0.4 s of falling is
  // about 0.78 m.
  floorBox->setEnabled(false);
  steps(20);
  EXPECT_LT(rb->position().y, resting - 0.3f);
  // A teleport keeps the velocity, so the fall speed is cleared before the crate goes back.
  rb->setVelocity({});
  crate->transform().setPosition({0, 1.1f, 0});
  floorBox->setEnabled(true);
  steps(20);
  EXPECT_NEAR(rb->position().y, 1.0f, 0.05f);
}

// A handler that destroys and disables things mid-dispatch must not break the step.
TEST_F(ContactTest, HandlersMayDisableAndDestroyDuringDelivery) {
  // The first entry disables the shell's collider and destroys the zone while further callbacks
  // are due: the zone also has a probe, and all three shells reach it in the same step.
  struct Destroyer : Component {
    void onTriggerEnter(Collider& other) override {
      other.setEnabled(false);
      scene().destroy(&entity());
    }
  };
  Entity* zone = entity("zone", {0, 0, 0});
  box(zone, {4, 4, 4}, true);
  zone->addComponent<Destroyer>();
  zone->addComponent<ContactProbe>();
  std::vector<Rigidbody*> shells;
  for (int i = 0; i < 3; ++i) {
    Entity* s = entity("s" + std::to_string(i), {float(i) * 0.5f - 0.5f, 0, -3});
    box(s, {0.2f, 0.2f, 0.2f}, true);
    Rigidbody* rb = body(s, 1, false);
    rb->setVelocity({0, 0, 100});
    shells.push_back(rb);
  }
  steps(10);
  EXPECT_EQ(scene().find("zone"), nullptr);
  // Disabling a collider doesn't stop its body: −3 + 10 steps · 2 m = 17.
  EXPECT_GT(shells[0]->position().z, 10);
}

}  // namespace

namespace {

// Resting bodies sleep, and whatever acts on them wakes them again.
TEST_F(ContactTest, RestingBodySleepsAndWakesWhenPushedOrHit) {
  Entity* floor = entity("floor");
  box(floor, {40, 1, 40});
  Entity* crate = entity("crate", {0, 1.05f, 0});
  box(crate, {1, 1, 1});
  Rigidbody* rb = body(crate, 5);
  steps(60);
  ASSERT_TRUE(rb->isSleeping());
  rb->addForce({0, 0, 25}, ForceMode::Impulse);  // 5 m/s
  engine.step();
  EXPECT_FALSE(rb->isSleeping());
  steps(5);
  EXPECT_GT(rb->position().z, 0.5f);

  steps(200);
  ASSERT_TRUE(rb->isSleeping());
  const Vec3 restedAt = rb->position();
  Entity* dropped = entity("dropped", restedAt + Vec3{0, 3, 0});
  box(dropped, {1, 1, 1});
  body(dropped, 50);
  // The boxes' faces start 2 m apart, a fall of about 0.64 s or 32 steps, so 40 steps look shortly
  // after the landing. The load is ten times the crate's mass.
  steps(40);
  EXPECT_FALSE(rb->isSleeping()) << "a body landing on it wakes it";
  EXPECT_NEAR(dropped->transform().position().y, restedAt.y + 1, 0.05f) << "and it still holds the weight";
}

}  // namespace

namespace {

TEST_F(ContactTest, BoxSlidesDownAMeshRampAndStopsOnTheFlat) {
  Entity* ground = entity("ground");
  // Vertices 0 to 3 form the ramp and 1, 2, 4, 5 the flat; the triangles are wound so that (b − a)
  // × (c − a) points up. The ramp falls 5 m in 20, a slope of 0.25 against a friction of 0.2.
  ground->addComponent<MeshCollider>()->setMesh(
      {{-20, 5, -10}, {0, 0, -10}, {0, 0, 10}, {-20, 5, 10}, {40, 0, -10}, {40, 0, 10}}, {0, 3, 2, 0, 2, 1, 1, 2, 5, 1, 5, 4});
  ground->getComponent<MeshCollider>()->friction = 0.2f;  // the 14° ramp is steeper than this grip
  Entity* crate = entity("crate", {-15, 5, 0});
  box(crate, {1, 1, 1})->friction = 0.2f;
  Rigidbody* rb = body(crate, 10);
  auto* probe = crate->addComponent<ContactProbe>();
  steps(600);
  EXPECT_GE(probe->collisionEnter, 1);
  EXPECT_GT(rb->position().x, -5) << "slid down the ramp";
  // This height only fits the flat or the ramp's very foot, so it proves more than the x check.
  EXPECT_NEAR(rb->position().y, 0.5f, 0.05f) << "resting on the flat part";
  EXPECT_LT(rb->velocity().length(), 0.05f);
}

}  // namespace
