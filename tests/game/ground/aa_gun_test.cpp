// The anti-aircraft gun: its firing window against an upward reference, its range, and its stock
// that refills only at the 40 s reload ticks.
#include "game/ground/aa_gun.hpp"

#include <gtest/gtest.h>

#include "tests/game/ground/ground_fixture.hpp"

using ab::Vec3;

namespace {

constexpr Vec3 kHere{0, 500, 0};

struct AaGunTest : GroundTest {
  Unit host;
  AA_GUN* gun = nullptr;

  void SetUp() override {
    GroundTest::SetUp();
    host = site("flak", kHere);
    ab::Entity* refer = scene().createEntity("Up", host.entity);
    refer->transform().setLocalEulerAngles({-90, 0, 0});  // forward is world up
    ab::Entity* barrel = scene().createEntity("Gun", host.entity);
    gun = barrel->addComponent<AA_GUN>();
    gun->bullet = {"test/bullet", &bulletTemplate};
    gun->maxBullet = 100;
    gun->maxShootDistance = 3000;
    gun->minShootAngle = 10;
    gun->maxShootAngle = 80;
    gun->fireRate = 0.1f;
    gun->host = host.health;
    gun->referTransform = refer;
    gun->target_tag = "DaFangKuai";
  }
  int fired() const { return gun->maxBullet - gun->residueBullets; }
};

struct WindowCase {
  const char* what;
  Vec3 offset;
  bool fires;
};

struct AaGunWindowTest : AaGunTest, ::testing::WithParamInterface<WindowCase> {};

TEST_P(AaGunWindowTest, FiresOnlyInsideItsWindowAndRange) {
  enemy("target", kHere + GetParam().offset);
  begin();
  // The scan at the gun's start-up can run before the target has joined the live-unit list; the
  // one a second later has it.
  seconds(1);
  const int before = fired();
  seconds(1);
  if (GetParam().fires) {
    EXPECT_NEAR(fired() - before, 10, 1);  // one shot per 0.1 s cycle
  } else {
    EXPECT_EQ(fired(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, AaGunWindowTest,
                         ::testing::Values(WindowCase{"overhead", {0, 1500, 0}, false},
                                           WindowCase{"horizon", {0, 0, 1500}, false},
                                           WindowCase{"up45", {0, 1000, 1000}, true},
                                           WindowCase{"up45OutOfRange", {0, 2500, 2500}, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AaGunTest, TakesTheNearestLivingTargetAndAnEmptyGunWaitsForTheReloadTick) {
  Unit farther = enemy("farther", kHere + Vec3{0, 2000, 2000});
  Unit nearer = enemy("nearer", kHere + Vec3{0, 1000, 1000});
  Unit dead = enemy("dead", kHere + Vec3{0, 500, -500});
  gun->maxBullet = 5;
  begin();
  dead.health->vehicle_state = QenPSP::VehicleState::Death;  // after its start-up, which revives it
  seconds(2);
  EXPECT_EQ(gun->targetDamageSystem.get(), nearer.health);
  EXPECT_EQ(gun->residueBullets, 0);
  // Both fly out of range: the stock left now is what the reload ticks give.
  for (const Unit* u : {&farther, &nearer}) u->entity->getComponent<ab::Rigidbody>()->setPosition(kHere + Vec3{0, 4000, 4000});
  seconds(37);
  EXPECT_EQ(gun->residueBullets, 0);
  seconds(2);
  EXPECT_EQ(gun->residueBullets, 5);
}

}  // namespace
