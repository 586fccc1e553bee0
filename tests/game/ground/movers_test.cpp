// Ships hold their speed and turn; tanks drive along their nose at their speed; the placement puts
// one unit on every site that has a template.
#include "game/ground/movers.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/ground/ground_forces.hpp"
#include "game/ground/start_call.hpp"
#include "game/ground/unit_motion.hpp"
#include "tests/game/ground/ground_fixture.hpp"

using ab::Vec3;

namespace {

struct MoversTest : GroundTest {};

TEST_F(MoversTest, ShipHoldsFifteenMetresPerSecondAndTurnsRightAQuarterDegreePerSecond) {
  ab::Entity* ship = scene().createEntity("Ship");
  ship->transform().setPosition({0, 0, 1000});
  auto* body = ship->addComponent<ab::Rigidbody>();
  body->useGravity = false;
  body->inertiaTensor = {0, 0, 0};
  ship->addComponent<ShipBase>()->rig = body;
  engine.step();
  body->setVelocity({0, 0, -300});  // a push: the next frame sets it straight again
  seconds(40);
  EXPECT_NEAR(body->velocity().length(), ShipBase::kSpeed, 0.01f);
  EXPECT_NEAR(ship->transform().eulerAngles().y, 10, 0.1f);  // clockwise seen from above
  EXPECT_NEAR(body->velocity().normalized().x, std::sin(10 * ab::kDeg2Rad), 0.01f);
}

TEST_F(MoversTest, TankDrivesSmoothlyAtItsSpeedOnceItsCycleIsStartedAndStaysOnTheGround) {
  constexpr float kSpeed = 8;  // m/s
  ab::Entity* tank = scene().createEntity("Tank");
  tank->transform().setPositionAndRotation({0, 3, 0}, ab::Quat::euler(0, 90, 0));  // 3 m above the ground
  tank->addComponent<ab::BoxCollider>()->size = {3, 2, 6};  // its own, which the ground probe skips
  auto* t = tank->addComponent<TANK>();
  t->movespeed = int(kSpeed);
  UI* ui = tank->addComponent<UI>();
  ui->name = "T-1";
  ui->model = "tank";
  seconds(2);
  EXPECT_NEAR(tank->transform().position().x, 0, 1e-4f) << "still until its cycle starts";
  EXPECT_EQ(t->Model, "T-1(tank)");

  t->BUpdate();
  t->BUpdate();  // a second start neither doubles the speed nor adds a cycle of moves
  // Every step moves it the same small distance: no once-a-second leap.
  float last = tank->transform().position().x, shortest = 1e9f, longest = 0;
  for (int i = 0; i < int(3 / ab::kFixedStep); ++i) {
    engine.step();
    const float x = tank->transform().position().x;
    shortest = std::min(shortest, x - last);
    longest = std::max(longest, x - last);
    last = x;
  }
  EXPECT_NEAR(shortest, kSpeed * ab::kFixedStep, 1e-3f);
  EXPECT_NEAR(longest, kSpeed * ab::kFixedStep, 1e-3f);
  EXPECT_NEAR(last, 3 * kSpeed, 0.05f);
  EXPECT_NEAR(tank->transform().position().z, 0, 1e-3f);
  EXPECT_NEAR(tank->transform().position().y, 0, 1e-3f);  // set down on the ground it drives over

  // Content starts the cycle with a start-up call.
  ab::Entity* started = scene().createEntity("Started");
  started->addComponent<TANK>()->movespeed = int(kSpeed);
  started->addComponent<StartCall>()->call = "BUpdate";
  seconds(1);
  EXPECT_NEAR(started->transform().position().z, kSpeed, 0.1f);
}

TEST_F(MoversTest, PlacementPutsTheTeamsTemplateOnEachSiteAndNumbersTheLabels) {
  ab::Template cha, dfk;
  cha.root.name = "ChaTurret";
  cha.root.add<UI>([](UI& u) { u.name = "Flak"; });
  dfk.root.name = "DfkTurret";
  ab::Entity* holder = scene().createEntity("Forces");
  holder->setActive(false);
  auto* forces = holder->addComponent<GroundForces>();
  forces->units = {{"aa_gun", QenPSP::Team::ChaGuan, {"cha", &cha}}, {"aa_gun", QenPSP::Team::DaFangKuai, {"dfk", &dfk}}};
  auto marker = [&](Vec3 at, float heading) {
    ab::Entity* e = scene().createEntity("site");
    e->transform().setPositionAndRotation(at, ab::Quat::euler(0, heading, 0));
    return e;
  };
  std::vector<GroundSite> sites = {{"aa_gun", QenPSP::Team::ChaGuan, marker({10, 5, 20}, 90)},
                                   {"ship", QenPSP::Team::ChaGuan, marker({0, 0, 0}, 0)},
                                   {"aa_gun", QenPSP::Team::DaFangKuai, marker({-10, 7, 30}, 180)}};
  std::vector<ab::Entity*> made = forces->place(sites);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(forces->unitFor("aa_gun", QenPSP::Team::ChaGuan, 3), &cha);  // one choice serves every site
  EXPECT_EQ(made[0]->name(), "ChaTurret");
  EXPECT_EQ(made[0]->getComponent<UI>()->name, "Flak 1");
  EXPECT_NEAR(distance(made[0]->transform().position(), Vec3{10, 5, 20}), 0, 1e-4f);
  EXPECT_NEAR(made[0]->transform().eulerAngles().y, 90, 0.01f);
  EXPECT_EQ(made[1]->name(), "DfkTurret");
  EXPECT_NEAR(made[1]->transform().eulerAngles().y, 180, 0.01f);
  EXPECT_FALSE(made[1]->activeInHierarchy());  // they wait for the holder (ground starts)
}

}  // namespace
