// The gun turret: search and drop around forceShootDistance, the shooting gates, the rate of fire
// with its magazine and reload, and the turning limits of its parts.
#include "game/ground/gun_turret.hpp"

#include <gtest/gtest.h>

#include "game/ground/unit_motion.hpp"
#include "tests/game/ground/ground_fixture.hpp"

using ab::Vec3;

namespace {

constexpr Vec3 kHere{0, 500, 0};

struct TurretTest : GroundTest {
  Unit host;
  GunTurret* turret = nullptr;
  ab::Entity* yaw = nullptr;
  ab::Entity* pitch = nullptr;

  void SetUp() override {
    GroundTest::SetUp();
    host = site("turret", kHere);
    yaw = scene().createEntity("Yaw", host.entity);
    pitch = scene().createEntity("Pitch", yaw);
    ab::Entity* muzzle = scene().createEntity("Muzzle", pitch);
    muzzle->transform().setLocalPosition({0, 0, 3});
    turret = host.entity->addComponent<GunTurret>();
    turret->host = host.health;
    turret->launchWeapon = {"test/bullet", &bulletTemplate};
    turret->cannonTransform = muzzle;
    turret->turretYawRotateTransform = yaw;
    turret->turretPitchRotateTransform = pitch;
    turret->targetTag = "DaFangKuai";
  }
  int fired() const { return turret->maxAmmoCount - turret->ammoCount; }
};

TEST_F(TurretTest, PicksATargetBeyondForceShootDistanceAndDropsItAtOnceWhenItClosesSlowly) {
  closing("far", kHere, 1500, 30);
  begin();
  int picks = 0;
  bool heldTwoSteps = false;
  for (int i = 0; i < int(3.1f / kStep); ++i) {
    const bool before = bool(turret->target);
    engine.step();
    if (!before && turret->target) ++picks;
    if (before && turret->target) heldTwoSteps = true;
  }
  EXPECT_EQ(picks, 3);  // once a second
  EXPECT_FALSE(heldTwoSteps);
  EXPECT_EQ(fired(), 0);
}

TEST_F(TurretTest, ASlowTargetInsideForceShootDistanceIsNotPickedButIsFiredOnWhenHeld) {
  Unit nearSlow = closing("near", kHere, 800, 30);
  begin();
  seconds(2.5f);
  EXPECT_FALSE(turret->target);

  turret->target = nearSlow.health;
  seconds(1);
  EXPECT_EQ(turret->target.get(), nearSlow.health);
  EXPECT_GT(fired(), 40);
}

TEST_F(TurretTest, AFastTargetBeyondMaxShootDistanceIsHeldButNotFiredOn) {
  // 2100 m out when the search runs a second later.
  closing("far-fast", kHere, 2200, 100);
  begin();
  seconds(1.05f);
  ASSERT_TRUE(turret->target);
  seconds(0.4f);  // still beyond 2000 m
  EXPECT_TRUE(turret->target);
  EXPECT_EQ(fired(), 0);
}

TEST_F(TurretTest, BlockedMuzzleWithholdsTheShotAndKeepsTheTarget) {
  Unit held = enemy("held", kHere + Vec3{0, 0, 600});
  ab::Entity* wall = scene().createEntity("Wall");
  wall->transform().setPosition(kHere + Vec3{0, 0, 50});
  wall->addComponent<ab::BoxCollider>()->size = {20, 20, 1};
  turret->target = held.health;
  begin();
  seconds(1);
  EXPECT_EQ(turret->target.get(), held.health);
  EXPECT_EQ(fired(), 0);
}

TEST_F(TurretTest, FiresEveryStepEmptiesIn80SecondsAndStaysSilentForTheReload) {
  Unit held = enemy("held", kHere + Vec3{0, 0, 800});
  turret->target = held.health;
  begin();
  seconds(1);
  EXPECT_NEAR(fired(), 50, 1);  // one shot per 0.02 s step
  seconds(78.8f);
  EXPECT_GT(turret->ammoCount, 0);
  seconds(0.4f);
  EXPECT_EQ(turret->ammoCount, 0);
  EXPECT_EQ(turret->state, GunTurret::TurretState::reload);
  seconds(59.5f);
  EXPECT_EQ(turret->ammoCount, 0);
  seconds(1);
  EXPECT_EQ(turret->state, GunTurret::TurretState::ready);
  EXPECT_GT(turret->ammoCount, 3900);
  EXPECT_LT(turret->ammoCount, 4000);  // firing again
}

TEST_F(TurretTest, YawStaysInItsSectorAndPitchWithinItsLimits) {
  turret->turretYawAxisMaxAngle = 60;
  // Inside forceShootDistance, so it is held while it hangs still.
  Unit behind = enemy("behind", kHere + Vec3{50, 700, -500});
  turret->target = behind.health;
  begin();
  seconds(5);
  EXPECT_NEAR(ground::signedAngle(yaw->transform().localEulerAngles().y), 60, 0.01f);
  EXPECT_NEAR(ground::signedAngle(pitch->transform().localEulerAngles().x), -45, 0.01f);

  // Unlimited yaw swings all the way round to face it.
  turret->turretYawAxisMaxAngle = GunTurret::kUnlimitedYaw;
  seconds(5);
  const Vec3 flat = yaw->transform().forward();
  EXPECT_NEAR(std::atan2(flat.x, flat.z) * ab::kRad2Deg, std::atan2(50.0f, -500.0f) * ab::kRad2Deg, 1);
}

TEST_F(TurretTest, LeadsAMovingTargetByTheBulletsTimeOfFlightAndDrop) {
  Unit mover = enemy("mover", kHere + Vec3{0, 0, 1000}, {100, 0, 0});
  begin();
  const Vec3 aim = turret->GetAimPosition(*mover.health);
  // About a second of flight at 1000 m/s: 100 m of lead and about 5 m of drop.
  EXPECT_NEAR(aim.x - mover.entity->transform().position().x, 100, 1);
  EXPECT_NEAR(aim.y - mover.entity->transform().position().y, 4.9f, 0.2f);
}

}  // namespace
