// Gun bullets: muzzle speed, damage share, hits found between steps, what they pass through.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "game/combat/bullet.hpp"
#include "game/combat/bullet_space.hpp"
#include "game/combat/nfpp.hpp"
#include "tests/game/combat/combat_fixture.hpp"

namespace {

struct BulletTest : CombatTest {
  static constexpr float kDamage = 50;
  ab::Template bulletTemplate;

  void SetUp() override {
    CombatTest::SetUp();
    bulletTemplate.id = "test/bullet";
    bulletTemplate.root.name = "Bullet";
    bulletTemplate.root.addChild("Impact").active = false;
    bulletTemplate.root.add<Bullet>(
        [](Bullet& b) {
          b.damage = kDamage;
          b.speed = 800;
          b.model = "GUN";
        },
        [](Bullet& b, ab::Entity& root) { b.eff_explode = root.findChild("Impact"); });
  }
  // Fires one bullet from a muzzle at `from` looking along `dir`, launched by `shooter`.
  Bullet* fire(const Unit& shooter, ab::Vec3 from, ab::Vec3 dir = {0, 0, 1}) {
    ab::Entity* muzzle = scene().createEntity("Muzzle");
    muzzle->transform().setPositionAndRotation(from, ab::Quat::lookRotation(dir));
    const size_t before = scene().entityCount();
    QenPSP::NFpp::CannonFire(&bulletTemplate, &muzzle->transform(), shooter.health, false);
    for (size_t i = before; i < scene().entityCount(); ++i)
      if (auto* b = scene().entities()[i]->getComponent<Bullet>()) return b;
    return nullptr;
  }
  // A unit hanging still with a box of `size` at `at`.
  Unit target(const std::string& name, ab::Vec3 at, ab::Vec3 size, float hpMax = 1000) {
    Unit u = unit(name, QenPSP::Team::DaFangKuai, at, hpMax);
    u.entity->getComponent<ab::BoxCollider>()->size = size;
    return u;
  }
};

TEST_F(BulletTest, LeavesAtMuzzleSpeedPlusLauncherSpeedAlongTheMuzzle) {
  // The launcher's speed adds along the muzzle whatever its own direction of flight.
  for (ab::Vec3 launcherVelocity : {ab::Vec3{0, 0, 250}, ab::Vec3{250, 0, 0}}) {
    Unit shooter = unit("shooter", QenPSP::Team::ChaGuan, {0, 500, 0});
    begin();
    shooter.entity->getComponent<ab::Rigidbody>()->setVelocity(launcherVelocity);
    Bullet* b = fire(shooter, {0, 500, 5});
    ASSERT_NE(b, nullptr);
    engine.step();
    EXPECT_NEAR(b->velocity().length(), 1050, 0.01);
    const float offAxis = std::acos(b->velocity().normalized().z) * ab::kRad2Deg;
    EXPECT_LE(offAxis, Bullet::kDispersion * std::sqrt(2.0f) + 1e-3f);
    EXPECT_EQ(b->weapon_config.root_ui.get(), shooter.ui);
    scene().destroy(shooter.entity);
    engine.step();
  }
}

TEST_F(BulletTest, FullDamageUpToAThousandHitPointsATenthAbove) {
  struct Case {
    float hpMax;
    float dealt;
  };
  float x = 0;  // each case on its own line: earlier bullets stay where they stopped
  for (Case c : {Case{1000, kDamage}, Case{1001, kDamage * 0.1f}, Case{600, kDamage}}) {
    x += 50;
    Unit shooter = unit("shooter", QenPSP::Team::ChaGuan, {x, 500, 0});
    Unit victim = target("victim", {x, 500, 300}, {4, 4, 4}, c.hpMax);
    begin();
    Bullet* b = fire(shooter, {x, 500, 5});
    seconds(0.5f);
    EXPECT_NEAR(victim.health->hp, c.hpMax - c.dealt, 1e-3) << "hp_max " << c.hpMax;
    ASSERT_TRUE(victim.health->last_damage);
    EXPECT_EQ(victim.health->last_damage->type, QenPSP::DamagerType::Bullet);
    EXPECT_EQ(victim.health->last_damage->killer_ui_part.get(), shooter.ui);
    EXPECT_EQ(victim.health->last_damage->weapon_name, "GUN");
    EXPECT_TRUE(b->stopped());
    EXPECT_TRUE(b->entity().findChild("Impact")->activeSelf());
    scene().destroy(shooter.entity);
    scene().destroy(victim.entity);
    engine.step();
  }
}

// The bullet carries who fired it: a shooter destroyed while its rounds fly still gets the kill.
TEST_F(BulletTest, AShooterGoneBeforeItsBulletHitsStillGetsTheKill) {
  Unit shooter = unit("shooter", QenPSP::Team::ChaGuan, {0, 500, 0});
  Unit victim = target("victim", {0, 500, 300}, {4, 4, 4}, kDamage);
  begin();
  ASSERT_NE(fire(shooter, {0, 500, 5}), nullptr);
  scene().destroy(shooter.entity);
  seconds(0.5f);
  ASSERT_TRUE(victim.health->last_damage);
  EXPECT_FALSE(victim.health->last_damage->killer_ui_part);
  EXPECT_EQ(victim.health->last_damage->killer_identity.name, "shooter");
  seconds(boom_f::kBurnSeconds);
  EXPECT_EQ(victim.health->vehicle_state, QenPSP::VehicleState::Explode);
  ASSERT_EQ(board->killBars.size(), 1u);
  EXPECT_EQ(board->killBars[0]->name, "shooter");
  EXPECT_EQ(board->killBars[0]->kill, 1);
}

TEST_F(BulletTest, HitsAThinWingItWouldJumpOverBetweenSteps) {
  // 800 m/s covers 16 m a step; the target is 0.3 m deep and lies between two step ends.
  Unit shooter = unit("shooter", QenPSP::Team::ChaGuan, {0, 500, 0});
  Unit wing = target("wing", {0, 500, 110.5f}, {8, 1, 0.3f});
  begin();
  fire(shooter, {0, 500, 0.5f});
  seconds(0.3f);
  EXPECT_LT(wing.health->hp, 1000);
}

TEST_F(BulletTest, AUnitFlyingThroughAStoppedBulletIsHitAgain) {
  Unit shooter = unit("shooter", QenPSP::Team::ChaGuan, {0, 500, 0});
  Unit first = target("first", {0, 500, 200}, {4, 4, 4});
  begin();
  Bullet* b = fire(shooter, {0, 500, 5});
  seconds(0.5f);
  ASSERT_TRUE(b->stopped());
  const ab::Vec3 rest = b->transform().position();
  // The first unit moves away; a thin unit crosses the bullet's point at 300 m/s, 6 m a step.
  first.entity->getComponent<ab::Rigidbody>()->setPosition({0, 900, 200});
  seconds(0.1f);
  Unit crossing = target("crossing", rest + ab::Vec3{-31, 0, 0}, {0.5f, 2, 2});
  crossing.entity->getComponent<ab::Rigidbody>()->setVelocity({300, 0, 0});
  seconds(0.5f);
  EXPECT_NEAR(first.health->hp, 1000 - kDamage, 1e-3) << "moving away is no new hit";
  EXPECT_NEAR(crossing.health->hp, 1000 - kDamage, 1e-3);
}

TEST_F(BulletTest, PassesThroughWhatHasNoHealthAndItsLauncher) {
  Unit shooter = unit("shooter", QenPSP::Team::ChaGuan, {0, 500, 0});
  shooter.entity->getComponent<ab::BoxCollider>()->size = {2, 2, 20};  // the muzzle lies inside it
  ab::Entity* wall = scene().createEntity("Wall");
  wall->transform().setPosition({0, 500, 100});
  wall->addComponent<ab::BoxCollider>()->size = {50, 50, 2};
  begin();
  Bullet* b = fire(shooter, {0, 500, 5});
  seconds(0.5f);
  EXPECT_FALSE(b->stopped());
  EXPECT_GT(b->transform().position().z, 400);
  EXPECT_EQ(shooter.health->hp, 100);
}

TEST_F(BulletTest, TheHitNamesItsShooterEvenWhenTheShooterIsGone) {
  Unit shooter = unit("shooter", QenPSP::Team::ChaGuan, {0, 500, 0});
  Unit victim = target("victim", {0, 500, 600}, {4, 10, 4});  // tall enough for the round's drop
  begin();
  fire(shooter, {0, 500, 5});
  engine.step();
  scene().destroy(shooter.entity);  // the bullet is still 500 m short
  seconds(1);
  ASSERT_TRUE(victim.health->last_damage);
  EXPECT_FALSE(victim.health->last_damage->killer_ui_part);
  EXPECT_TRUE(victim.health->last_damage->killer_identity.known);
  EXPECT_EQ(victim.health->last_damage->killer_identity.name, "shooter");
  EXPECT_EQ(victim.health->last_damage->killer_identity.team, QenPSP::Team::ChaGuan);
}

TEST_F(BulletTest, AUnitsTriggerBoxOverItsWingsIsHitToo) {
  Unit shooter = unit("shooter", QenPSP::Team::ChaGuan, {0, 500, 0});
  Unit victim = target("victim", {0, 500, 200}, {2, 2, 2});
  auto* wings = victim.entity->addComponent<ab::BoxCollider>();
  wings->size = {20, 2, 2};
  wings->isTrigger = true;
  begin();
  Bullet* b = fire(shooter, {6, 500, 5});  // 6 m right of the fuselage, through the wing
  ASSERT_NE(b, nullptr);
  seconds(0.5f);
  EXPECT_TRUE(b->stopped());
  EXPECT_EQ(victim.health->hp, victim.health->hp_max - kDamage);
}

TEST_F(BulletTest, FallsUnderGravityAsTheGunLeadAllowsFor) {
  // Whatever the dispersion, a round gains g × t of downward speed and falls 0.5 × g × t² below
  // its straight line in t seconds.
  Unit shooter = unit("shooter", QenPSP::Team::ChaGuan, {0, 500, 0});
  begin();
  Bullet* b = fire(shooter, {0, 500, 5});
  ASSERT_NE(b, nullptr);
  engine.step();
  const ab::Vec3 v0 = b->velocity();
  const ab::Vec3 p0 = b->transform().position();
  seconds(1);
  const float g = scene().system<ab::PhysicsWorld>().gravity().length();
  EXPECT_NEAR(b->velocity().y - v0.y, -g, 0.01f);
  EXPECT_NEAR(b->transform().position().y - (p0.y + v0.y), -0.5f * g, 0.01f);

  // So of two targets 1 km out, the one on the muzzle line is missed and the one where the
  // round has fallen to (7.7 m lower, dispersion ±2.6 m) is hit.
  const float drop = 0.5f * g * 1.25f * 1.25f;
  Unit level = target("level", {-30, 500, 1000}, {10, 4, 4});
  Unit low = target("low", {30, 500 - drop, 1000}, {10, 6, 4});
  fire(shooter, {-30, 500, 0});
  fire(shooter, {30, 500, 0});
  seconds(2);
  EXPECT_EQ(level.health->hp, level.health->hp_max);
  EXPECT_LT(low.health->hp, low.health->hp_max);
}

TEST_F(BulletTest, LivesFiveSeconds) {
  Unit shooter = unit("shooter", QenPSP::Team::ChaGuan, {0, 500, 0});
  begin();
  ab::Ref<Bullet> b = fire(shooter, {0, 500, 5});
  seconds(4.9f);
  EXPECT_TRUE(b);
  seconds(0.2f);
  EXPECT_FALSE(b);
  EXPECT_EQ(scene().system<BulletSpace>().bulletCount(), 0u);
}

}  // namespace
