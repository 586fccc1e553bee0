// The scripted target: constant speed along its nose, constant turn rates, and a model that banks
// into the turn half a degree a step at most.
#include "game/flight/easy_aircraft.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/content_registration.hpp"
#include "engine/content/content.hpp"
#include "engine/content/registry.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/mathp.hpp"
#include "game/flight/easy_aircraft_content.hpp"
#include "game/flight/flight_content.hpp"

// Stand-in for the combat folder's health component, which builds on flight and is not linked
// here: the target only needs the component's entity.
class boom_f : public ab::Component {};

using ab::Vec2;
using ab::Vec3;

namespace {

struct Target : ::testing::Test {
  ab::Engine engine;
  ab::Rigidbody* body = nullptr;
  ab::Entity* model = nullptr;
  EasyAircraft* target = nullptr;

  void SetUp() override {
    engine.scene().system<ab::PhysicsWorld>();
    ab::Entity* e = engine.scene().createEntity("target");
    e->transform().setRotation(ab::Quat::euler(0, 30, 0));
    body = e->addComponent<ab::Rigidbody>();
    body->inertiaTensor = Vec3::zero();
    // Without gravity, the velocity checks see just what the target writes.
    body->useGravity = false;
    model = engine.scene().createEntity("model", e);
    target = e->addComponent<EasyAircraft>();
    target->model = model;
    target->maxRotate = {10, 20};
    target->maxSpeed = 150;
    target->damageSystem = e->addComponent<boom_f>();
  }

  float roll() const { return Mathp::Anglefix(model->transform().localEulerAngles().z); }
};

}  // namespace

TEST_F(Target, FliesItsNoseAtConstantSpeedAndTurnsAtTheCommandedRates) {
  target->inputRotate = {0.5f, -1};
  for (int i = 0; i < 50; ++i) {
    const Vec3 forward = body->rotation() * Vec3::forward();  // the step sets velocity, then turns
    engine.step();
    ASSERT_NEAR(distance(body->velocity(), forward * 150), 0, 1e-3f) << i;
  }
  // Each rate is the negated command times its limit: -(0.5 × 10) = -5 about x and -(-1 × 20) = 20
  // about y.
  const Vec3 w = body->angularVelocity() * ab::kRad2Deg;
  EXPECT_NEAR(w.x, -5, 1e-3f);
  EXPECT_NEAR(w.y, 20, 1e-3f);
  EXPECT_NEAR(w.z, 0, 1e-6f);
}

TEST_F(Target, BanksTowardsAbout84DegreesForAPureYaw) {
  target->inputRotate = {0, 1};
  const float expected = std::atan2(1.0f, 0.1f) * ab::kRad2Deg;  // 84.3
  float last = roll();
  // At half a degree a step, 84.3 degrees takes at least 169 steps, so 400 leave time to settle.
  for (int i = 0; i < 400; ++i) {
    engine.step();
    ASSERT_LE(std::fabs(roll() - last), 0.5f + 1e-3f) << "step " << i;
    last = roll();
  }
  EXPECT_NEAR(roll(), expected, 0.1f);
  EXPECT_NEAR(model->transform().localEulerAngles().x, 0, 1e-3f);
  EXPECT_NEAR(model->transform().localEulerAngles().y, 0, 1e-3f);
}

TEST_F(Target, APurePushRollsTowardsInvertedAndHoldsThere) {
  target->inputRotate = {-1, 0};
  // Half a turn takes at least 360 steps at that rate.
  for (int i = 0; i < 2000; ++i) engine.step();
  // The absolute value lets a roll just short of 180 pass on either side.
  EXPECT_GT(std::fabs(roll()), 179.0f);
  const float settled = model->transform().localEulerAngles().z;
  // A model still turning at half a degree a step would move 100 degrees in these 200 steps, far
  // beyond the tolerance.
  for (int i = 0; i < 200; ++i) engine.step();
  EXPECT_NEAR(model->transform().localEulerAngles().z, settled, 0.5f) << "no spin past 180";
}

TEST_F(Target, WithoutItsHealthComponentOnlyTheModelMoves) {
  target->damageSystem.reset();
  target->inputRotate = {0, 1};
  // A speed that is neither zero nor maxSpeed exposes both a cleared and an overwritten velocity.
  body->setVelocity({0, 0, 7});
  engine.step();
  EXPECT_EQ(body->velocity(), (Vec3{0, 0, 7}));
  EXPECT_GT(roll(), 0.4f);
}

TEST(EasyAircraftContent, TheHealthComponentIsDeclaredOnceItsTypeIsKnown) {
  ab::ContentRegistry registry;
  ab::registerEngineContent(registry);
  registerFlightContent(registry);
  // The name has to match the component type used in the JSON below.
  registry.component<boom_f>("boom_f");
  registerEasyAircraftDamageSystem<boom_f>(registry);
  auto content = ab::Content::load(registry, std::vector<ab::ContentFile>{{"test/target.json", R"({
    "template": "test/target",
    "components": [
      {"type": "Rigidbody", "fields": {"useGravity": false}},
      {"type": "boom_f"},
      {"type": "EasyAircraft", "fields": {"model": "Model", "inputRotate": [0, 1], "maxRotate": [5, 5],
                                          "maxSpeed": 120, "damageSystem": ""}}
    ],
    "children": [{"name": "Model"}]
  })"}});
  for (const ab::ContentProblem& p : content->problems()) ADD_FAILURE() << p.line();
  ASSERT_NE(content->findTemplate("test/target"), nullptr);
  ab::Engine engine;
  engine.scene().system<ab::PhysicsWorld>();
  ab::Entity* e = engine.scene().instantiate(*content->findTemplate("test/target"), {0, 500, 0}, ab::Quat::identity());
  engine.step();
  // Reaching maxSpeed also shows that damageSystem was bound, since without it the target leaves
  // the body's velocity alone.
  EXPECT_NEAR(e->getComponent<ab::Rigidbody>()->velocity().length(), 120, 1e-3f);
  EXPECT_GT(e->findChild("Model")->transform().localEulerAngles().z, 0.4f) << "the model banks";
}
