// The missile site: launch cycle with setuptime, the scan's gates around forceShootDistance, and
// the ground-controlled hand-over of its target to its own missiles.
#include "game/ground/missile_launcher.hpp"

#include <gtest/gtest.h>

#include "game/ground/unit_motion.hpp"
#include "tests/game/ground/ground_fixture.hpp"

using ab::Vec3;

namespace {

constexpr Vec3 kHere{0, 500, 0};
constexpr int kFullRack = 100000000;

struct LauncherTest : GroundTest {
  Unit host;
  MissileLauncher* sam = nullptr;

  void SetUp() override {
    GroundTest::SetUp();
    host = makeSite("sam");
  }
  // Points sam at the launcher it has just built, so after a second call the tests' sam and
  // launched() refer to the newer site.
  Unit makeSite(const std::string& name) {
    Unit u = site(name, kHere);
    ab::Entity* rail = scene().createEntity("Rail", u.entity);
    rail->transform().setLocalPosition({0, 0, 5});
    sam = u.entity->addComponent<MissileLauncher>();
    sam->host = u.health;
    sam->missile = {"test/gci", &missileTemplate};
    sam->pylon = rail;
    sam->target_tag = "DaFangKuai";
    sam->maxDistance = 20000;
    sam->speedGate = 100;
    sam->minPitchAngle = -90;
    return u;
  }
  // Counts down from kFullRack, so it holds only while ammoCount starts at that value; a test that
  // sets ammoCount itself has to count ownMissiles instead.
  int launched() const { return kFullRack - sam->ammoCount; }
};

TEST_F(LauncherTest, LaunchesAtOnceThenEverySetupTime) {
  sam->setuptime = 5;
  Unit t = enemy("target", kHere + Vec3{0, 1000, 9000});
  begin();
  seconds(0.9f);
  EXPECT_EQ(launched(), 0);  // the first scan comes a second after start-up
  seconds(0.2f);
  EXPECT_EQ(sam->target.get(), t.health);
  EXPECT_EQ(launched(), 1);
  // The first launch came about 1 s after start-up, so with a setuptime of 5 the next is due at
  // about 6 s. The checks at 5.9 s and 6.1 s stand on either side of it.
  seconds(4.8f);
  EXPECT_EQ(launched(), 1);
  seconds(0.2f);
  EXPECT_EQ(launched(), 2);
  seconds(5);
  EXPECT_EQ(launched(), 3);
  EXPECT_EQ(sam->ownMissiles.size(), 3u);
  // The site turned to face it, nose up toward it.
  EXPECT_NEAR(host.entity->transform().eulerAngles().y, 0, 0.1f);
  // The target is 1000 m up at 9000 m out, about 6.3 degrees above the horizon, and nose up is a
  // negative x angle.
  EXPECT_LT(ground::signedAngle(host.entity->transform().eulerAngles().x), -5);
}

TEST_F(LauncherTest, OutOfMissilesOrWithADeadHostItDoesNothing) {
  Unit t = enemy("target", kHere + Vec3{0, 1000, 9000});
  sam->ammoCount = 0;
  begin();
  seconds(2);
  EXPECT_EQ(sam->ownMissiles.size(), 0u);
  // With a missile back in stock, the dead host is the only thing left to hold back the launch.
  sam->ammoCount = 1;
  host.health->vehicle_state = QenPSP::VehicleState::Death;
  seconds(2);
  EXPECT_EQ(sam->ownMissiles.size(), 0u);
  (void)t;
}

// Candidates in list order: range along +z (m) and closing speed (m/s).
struct Candidate {
  float range, closing;
};
struct ScanCase {
  const char* what;
  std::vector<Candidate> candidates;
  int picked;  // index, or −1 for none
};

struct LauncherScanTest : LauncherTest, ::testing::WithParamInterface<ScanCase> {};

TEST_P(LauncherScanTest, SpeedGateAppliesOnlyInsideForceShootDistance) {
  std::vector<Unit> units;
  for (size_t i = 0; i < GetParam().candidates.size(); ++i) {
    const Candidate& c = GetParam().candidates[i];
    // Units are created in list order, so an index into units is the same as the index in picked.
    units.push_back(closing("c" + std::to_string(i), kHere, c.range, c.closing));
  }
  begin();
  // Called by hand, so the result comes from one pass and not from the timed scan a second after
  // start-up.
  sam->ScanTarget();
  const boom_f* want = GetParam().picked < 0 ? nullptr : units[size_t(GetParam().picked)].health;
  EXPECT_EQ(sam->target.get(), want);
}

// The speed gate is 100 m/s and maxDistance 20000 m. At 5000 m a closing speed of 50 is refused
// and 150 accepted, while at 9000 m even 0 will do. An earlier pick at 200 m/s is not replaced by
// a nearer one at 150, but a motionless far pick is.
INSTANTIATE_TEST_SUITE_P(
    Candidates, LauncherScanTest,
    ::testing::Values(ScanCase{"farBeyondForceDistanceWhateverItsSpeed", {{9000, 0}}, 0},
                      ScanCase{"nearAndSlow", {{5000, 50}}, -1},
                      ScanCase{"nearAndFast", {{5000, 150}}, 0},
                      ScanCase{"nearerButSlowerThanAnEarlierPick", {{6000, 200}, {5000, 150}}, 0},
                      ScanCase{"nearerAndFasterThanAFarPick", {{9000, 0}, {5000, 150}}, 1},
                      ScanCase{"beyondMaxDistance", {{21000, 500}}, -1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(LauncherTest, KeepsItsTargetWhenAScanFindsNothingBetter) {
  Unit t = enemy("target", kHere + Vec3{0, 0, 9000});
  begin();
  sam->ScanTarget();
  ASSERT_EQ(sam->target.get(), t.health);
  // 30000 m is beyond maxDistance, so the next scan has no candidate; it must leave the earlier
  // target in place and not clear it.
  t.entity->getComponent<ab::Rigidbody>()->setPosition(kHere + Vec3{0, 0, 30000});
  engine.step();
  sam->ScanTarget();
  EXPECT_EQ(sam->target.get(), t.health);
}

TEST_F(LauncherTest, GroundControlHandsALostMissileTheSitesTargetAtTheNextScan) {
  sam->gciMode = true;
  // Long enough that no second missile leaves during the test, so the front of ownMissiles stays
  // the one being followed.
  sam->setuptime = 100;
  Unit t = enemy("target", kHere + Vec3{0, 1000, 9000});
  begin();
  seconds(1.1f);
  ASSERT_EQ(sam->ownMissiles.size(), 1u);
  Missile* m = sam->ownMissiles.front().get();
  ASSERT_NE(m, nullptr);
  m->target.reset();
  m->traceTarget.reset();
  // Runs past the scan due about 2 s after start-up, which refills both references on the missile
  // already in flight.
  seconds(1);
  EXPECT_EQ(m->target.get(), t.entity);
  EXPECT_EQ(m->traceTarget.get(), t.entity);

  // Without ground control the lost missile stays lost.
  sam->gciMode = false;
  m->target.reset();
  seconds(1);
  EXPECT_FALSE(m->target);
}

}  // namespace
