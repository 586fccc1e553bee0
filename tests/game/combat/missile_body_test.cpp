// The missile's body over fixed steps: timers, motor stages, flight models, fuse and contact
// rules, the explosion's area damage and the clean-up.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene.hpp"
#include "game/combat/nfpp.hpp"
#include "tests/game/combat/missile_fixture.hpp"

using namespace QenPSP;

namespace {

TEST(MissileAreaDamage, FallsWithTheSquareOfDistanceOutsideTheRadius) {
  struct Row {
    float distance, damage;
  } rows[] = {{0, 100}, {3, 100}, {7, 100}, {14, 25}, {35, 4}};
  for (const Row& r : rows) EXPECT_FLOAT_EQ(Missile::AreaDamage(100, 7, r.distance), r.damage) << r.distance;
}

// A unit whose nearest collider point lies `gap` metres from the blast, with hp 1000.
TEST_F(MissileTest, BlastDamagesEachUnitOnceByItsNearestColliderPoint) {
  struct Row {
    float gap;
    float damage;  // 0: not found
  } rows[] = {{7, 100}, {14, 25}, {34, 100 * (7.f / 34) * (7.f / 34)}, {36, 0}};
  const ab::Vec3 bearings[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
  std::vector<Unit> units;
  for (size_t i = 0; i < std::size(rows); ++i) {
    // Box half size 1: the centre sits one metre beyond the gap, each unit on its own axis.
    const ab::Vec3 at = ab::Vec3{0, 500, 0} + bearings[i] * (rows[i].gap + 1);
    units.push_back(unit("u" + std::to_string(i), Team::DaFangKuai, at, 1000));
  }
  // A second collider far out on the first unit: it is damaged once, through the near one.
  ab::Entity* wing = scene().createEntity("Wing", units[0].entity);
  wing->transform().setLocalPosition({0, 0, 20});
  wing->addComponent<ab::BoxCollider>();
  Missile* m = launch({.body = Body::Ballistic});
  begin();
  m->Explode();
  m->Explode();  // a second call (a second contact in the same step) changes nothing
  for (size_t i = 0; i < std::size(rows); ++i)
    EXPECT_NEAR(units[i].health->hp, 1000 - rows[i].damage, 0.01f) << "gap " << rows[i].gap;
  ASSERT_NE(units[1].health->last_damage, nullptr);
  EXPECT_EQ(units[1].health->last_damage->weapon_name, "test-missile");
  EXPECT_EQ(units[1].health->last_damage->type, DamagerType::Missile);
}

// A long flight outlives its launcher: the launch record's copy of who fired still gets the kill.
TEST_F(MissileTest, ALauncherGoneBeforeTheBlastStillGetsTheKill) {
  Unit launcher = unit("launcher", Team::ChaGuan, {0, 500, -3000});
  Unit victim = unit("victim", Team::DaFangKuai, {0, 500, 4}, 100);
  Missile* m = launch({.body = Body::Ballistic});
  begin();
  m->GetConfig(NFpp::LaunchRecord(launcher.health));
  scene().destroy(launcher.entity);
  engine.step();
  m->Explode();
  ASSERT_TRUE(victim.health->last_damage);
  EXPECT_EQ(victim.health->last_damage->killer_identity.name, "launcher");
  seconds(boom_f::kBurnSeconds + kStep);
  EXPECT_EQ(victim.health->vehicle_state, VehicleState::Explode);
  ASSERT_EQ(board->killBars.size(), 1u);
  EXPECT_EQ(board->killBars[0]->name, "launcher");
  EXPECT_EQ(board->killBars[0]->kill, 1);
}

TEST_F(MissileTest, TwoUnitsTouchingTheFuseInOneStepMakeOneExplosion) {
  Unit launcher = unit("launcher", Team::ChaGuan, {0, 500, -200});
  Unit a = unit("a", Team::DaFangKuai, {3, 500, 10}, 1000);
  Unit b = unit("b", Team::DaFangKuai, {-3, 500, 10}, 1000);
  Missile* m = launch({.launcher = launcher.health, .fuseRadius = 6});
  begin();
  steps(3);
  EXPECT_TRUE(m->explode);
  EXPECT_FALSE(m->working);
  // Each unit took exactly one blast.
  const float once = Missile::AreaDamage(100, 7, 0);
  EXPECT_GE(a.health->hp, 1000 - once - 0.01f);
  EXPECT_GE(b.health->hp, 1000 - once - 0.01f);
  EXPECT_LT(a.health->hp, 1000);
  EXPECT_FALSE(m->collider->enabled());
  EXPECT_FALSE(m->fuse_collider->enabled());
  EXPECT_TRUE(m->effect->activeSelf());
}

// fuseWaitTime 0: the fuse is live from the first step; the launcher never sets it off.
TEST_F(MissileTest, LiveFuseIgnoresTheLauncherButNotAWingman) {
  for (bool wingman : {false, true}) {
    SCOPED_TRACE(wingman ? "wingman" : "launcher only");
    Unit launcher = unit("launcher", Team::ChaGuan, {0, 500, 2});
    Unit mate = unit("mate", Team::ChaGuan, {wingman ? 4.f : 400.f, 500, 0});
    Missile* m = launch({.body = Body::Ballistic, .launcher = launcher.health, .fuseRadius = 6});
    begin();
    steps(2);
    EXPECT_EQ(m->explode, wingman);
    scene().destroy(launcher.entity);
    scene().destroy(mate.entity);
    scene().destroy(&m->entity());
    engine.step();
  }
}

TEST_F(MissileTest, ALauncherThatDiesAtOnceLeavesOnlyTheSelfDestruct) {
  Unit launcher = unit("launcher", Team::ChaGuan, {0, 500, -300});
  Unit other = unit("other", Team::DaFangKuai, {200, 500, 0}, 1000);
  Missile* m = launch({.body = Body::Ballistic, .launcher = launcher.health, .fuseRadius = 8});
  m->transform().setPosition({200, 500, -40});
  scene().destroy(launcher.entity);
  begin();
  // It drifts into the other unit without exploding...
  m->rig->useGravity = false;
  m->rig->setVelocity({0, 0, 100});
  seconds(1);
  EXPECT_FALSE(m->explode);
  EXPECT_FLOAT_EQ(other.health->hp, 1000);
  // ...and ends at the default rigid-body self-destruct time.
  seconds(m->guideTime - 1 - 2 * kStep);
  EXPECT_FALSE(m->explode);
  seconds(3 * kStep);
  EXPECT_TRUE(m->explode);
}

TEST_F(MissileTest, KinematicWeaponFliesItsLockRangeAndSelfDestructs) {
  Missile* m = launch({.tune = [](Missile& x) {
    x.max_lockdis = 3000;
    x.movespeed = 600;
  }});
  begin();
  seconds(4.9f);
  EXPECT_FALSE(m->explode);
  EXPECT_NEAR(m->transform().position().z, 600 * 4.9f, 600 * 2 * kStep);
  EXPECT_NEAR(m->transform().position().y, 500, 1e-3f);  // no gravity
  seconds(0.15f);
  EXPECT_TRUE(m->explode);
  // The entity goes five seconds after the explosion.
  ab::Ref<ab::Entity> e = &m->entity();
  seconds(Missile::kDestroyDelay + 2 * kStep);
  EXPECT_FALSE(e);
}

TEST_F(MissileTest, MotorBoostsSustainsAndBurnsOut) {
  Missile* m = launch({.body = Body::Flying, .tune = [](Missile& x) {
    x.engineWorkTime = {1, 2};
    x.engineThrust = {9000.7f, 3000};
  }});
  EFM* fm = m->getComponent<EFM>();
  begin();
  struct Row {
    float at;
    int thrust;
    bool burning;
  } rows[] = {{0.5f, 9000, true}, {1.5f, 3000, true}, {3.5f, 0, false}};
  float now = kStep;
  for (const Row& r : rows) {
    seconds(r.at - now);
    now = r.at;
    EXPECT_EQ(fm->thrust, r.thrust) << r.at;
    EXPECT_EQ(m->engineWorking, r.burning) << r.at;
  }
  EXPECT_FLOAT_EQ(fm->inputThrottle, 1);
}

TEST_F(MissileTest, GuidanceStartRegistersOnTheTargetAndTheExplosionRemovesIt) {
  Unit launcher = unit("launcher", Team::ChaGuan, {0, 500, -100});
  Unit target = unit("target", Team::DaFangKuai, {0, 500, 2500});
  Missile* m = launch({.kind = MissileGuideType::TvGuide, .launcher = launcher.health, .target = target.health});
  begin();
  EXPECT_TRUE(target.health->enemyMissiles.empty());
  seconds(m->guideWaitTime - 2 * kStep);
  EXPECT_FALSE(m->guide_working);
  seconds(3 * kStep);
  EXPECT_TRUE(m->guide_working);
  EXPECT_EQ(m->traceTarget.get(), target.entity);
  ASSERT_EQ(target.health->enemyMissiles.size(), 1u);
  EXPECT_EQ(target.health->enemyMissiles[0].get(), m);
  m->Explode();
  EXPECT_TRUE(target.health->enemyMissiles.empty());
}

TEST_F(MissileTest, SolidContactFreezesTheBombForFiveSecondsBeforeItExplodes) {
  Missile* m = launch({.body = Body::Ballistic, .position = {0, 3, 0}, .euler = {90, 0, 0}});
  m->collider->isTrigger = false;
  begin();
  seconds(1);
  ASSERT_FALSE(m->explode);
  const ab::Vec3 rest = m->transform().position();
  EXPECT_LT(rest.y, 3);
  seconds(Missile::kContactExplodeDelay - 1.5f);
  EXPECT_FALSE(m->explode);
  EXPECT_NEAR(distance(m->transform().position(), rest), 0, 1e-3f);
  seconds(1.5f);
  EXPECT_TRUE(m->explode);
}

TEST_F(MissileTest, BallisticBodyPointsItsNoseAlongTheFlightPath) {
  Missile* m = launch({.body = Body::Ballistic});
  begin();
  m->rig->setVelocity({0, 0, 200});
  seconds(3);
  const ab::Vec3 v = m->rig->velocity();
  EXPECT_LT(v.y, -20);
  EXPECT_LT(ab::angle(m->transform().forward(), v), 1.0f);
}

}  // namespace
