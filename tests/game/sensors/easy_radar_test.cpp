// The radar over fixed steps: search windows, lock from ACQ and ACM, the single-target track and
// its limits, the designator, the ground radar, and the mode switches.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene.hpp"
#include "game/sensors/easy_radar.hpp"
#include "tests/game/combat/combat_fixture.hpp"

using namespace QenPSP;
using ab::Vec3;
using Mode = RadarConfig::RadarMode;

namespace {

struct RadarTest : CombatTest {
  RadarConfig set;
  Unit own;
  EasyRadar* radar = nullptr;

  void SetUp() override {
    CombatTest::SetUp();
    set.physicsScanLayer = ab::LayerMask::all();
    own = unit("own", Team::ChaGuan, {0, 1000, 0});
    radar = own.entity->addComponent<EasyRadar>();
    radar->config.ptr = &set;
    own.health->radar = radar;
  }
  // A unit at `bearing` degrees right of the nose and `elevation` up, `range` metres out.
  Unit at(const std::string& name, float bearing, float elevation = 0, float range = 5000) {
    const float b = bearing * ab::kDeg2Rad, e = elevation * ab::kDeg2Rad;
    const Vec3 dir{std::sin(b) * std::cos(e), std::sin(e), std::cos(b) * std::cos(e)};
    return unit(name, Team::DaFangKuai, Vec3{0, 1000, 0} + dir * range);
  }
  static void move(const Unit& u, float bearing, float elevation = 0, float range = 5000) {
    const float b = bearing * ab::kDeg2Rad, e = elevation * ab::kDeg2Rad;
    u.entity->transform().setPosition(Vec3{0, 1000, 0} +
                                      Vec3{std::sin(b) * std::cos(e), std::sin(e), std::cos(b) * std::cos(e)} * range);
  }
  std::vector<std::string> listed() const {
    std::vector<std::string> out;
    for (auto& i : radar->radarScannedTargetInfos)
      if (auto* u = i.targetGameObject.get()) out.push_back(u->ui_part ? u->ui_part->name : "?");
    return out;
  }
  std::string tracked() const {
    const boom_f* u = radar->radarTrackTargetInfo.targetGameObject.get();
    return u && u->ui_part ? u->ui_part->name : "";
  }
};

TEST_F(RadarTest, SearchWindowListsWhatItSeesOncePerSweep) {
  at("right50", 50);
  at("right61", 61);
  at("up7", 0, 7);
  at("near-limit", -10, 0, 79999);
  at("too-far", 10, 0, 80001);
  Unit hidden = at("hidden", 20);
  // A wall in front of the last one: the line-of-sight sweep hits it first.
  ab::Entity* wall = scene().createEntity("Wall");
  wall->transform().setPosition(Vec3{0, 1000, 0} + Vec3{std::sin(20 * ab::kDeg2Rad), 0, std::cos(20 * ab::kDeg2Rad)} * 2500);
  wall->addComponent<ab::BoxCollider>()->size = {600, 600, 10};
  wall->transform().setEulerAngles({0, 20, 0});
  begin();
  EXPECT_EQ(listed(), (std::vector<std::string>{"right50", "near-limit"}));
  EXPECT_FLOAT_EQ(radar->radarScanCycle, 2);  // 120° at 60°/s
  EXPECT_EQ(radar->radarScanSign, -1);
  EXPECT_EQ(radar->radarScannedTargetInfos[0].targetDistance, 0);
  EXPECT_NEAR(radar->radarScannedTargetInfos[0].targetAngle.y, -50, 0.01f);

  // The picture changes only with the next sweep.
  move(hidden, -30);
  seconds(1);
  EXPECT_EQ(listed().size(), 2u);
  seconds(1.1f);
  EXPECT_EQ(listed(), (std::vector<std::string>{"right50", "near-limit", "hidden"}));
}

TEST_F(RadarTest, AcquisitionLocksTheLastUnitInItsWindowOrFallsBackToSearch) {
  Unit first = at("first", 18);
  Unit second = at("second", 22);
  Unit third = at("third", -40);
  begin();
  ASSERT_EQ(listed().size(), 3u);
  radar->SwitchRadarTdcTarget();  // index 1: "second", at 22°
  EXPECT_EQ(radar->radarTdcTargetSelectIndex, 1);
  radar->SwitchRadarLockAction();
  EXPECT_EQ(radar->selectRadarMode, Mode::ACQ);
  EXPECT_FALSE(radar->radarTdcTarget.targetGameObject);
  radar->radarTdcTarget.targetAngle = {0, -20};  // centre the 7° window at 20° right
  radar->radarScanCycle = 0;
  steps(1);
  EXPECT_EQ(radar->selectRadarMode, Mode::STT);
  EXPECT_EQ(tracked(), "second");
  EXPECT_TRUE(listed().empty());

  // Nothing inside the window: back to search, with an empty list until the next sweep.
  radar->SwitchRadarMode(Mode::ACQ);
  EXPECT_EQ(tracked(), "");  // leaving STT drops the track
  move(second, 40);
  for (const Unit* u : {&first, &second, &third}) move(*u, 45);
  radar->radarScanCycle = 0;
  steps(1);
  EXPECT_EQ(radar->selectRadarMode, Mode::SRC);
  EXPECT_EQ(tracked(), "");
  EXPECT_TRUE(listed().empty());
}

TEST_F(RadarTest, AirCombatModeKeepsLookingUntilSomethingFillsItsWindow) {
  Unit bandit = at("bandit", 30);
  radar->SwitchRadarMode(Mode::ACM);
  begin();
  EXPECT_EQ(radar->selectRadarMode, Mode::ACM);
  EXPECT_NEAR(radar->radarScanCycle, 13.f / 60, 1e-5f);
  move(bandit, 3, 2, 1500);
  seconds(0.3f);
  EXPECT_EQ(radar->selectRadarMode, Mode::STT);
  EXPECT_EQ(tracked(), "bandit");
}

TEST_F(RadarTest, TrackHoldsInsideTheGimbalAndRangeAndBreaksOutside) {
  struct Row {
    float bearing, elevation, range;
    bool holds;
  } rows[] = {{59, 0, 5000, true}, {61, 0, 5000, false}, {0, 29, 5000, true}, {0, 31, 5000, false},
              {0, 0, 79999, true}, {0, 0, 80001, false}};
  Unit bandit = at("bandit", 0);
  begin();
  for (const Row& r : rows) {
    move(bandit, 0);
    radar->selectRadarMode = Mode::STT;
    radar->radarTrackTargetInfo = {};
    radar->radarTrackTargetInfo.targetGameObject = bandit.health;
    move(bandit, r.bearing, r.elevation, r.range);
    steps(1);
    EXPECT_EQ(tracked() == "bandit", r.holds) << r.bearing << "/" << r.elevation << "/" << r.range;
    EXPECT_EQ(radar->selectRadarMode, r.holds ? Mode::STT : Mode::SRC);
    if (r.holds) {
      EXPECT_NEAR(radar->radarTrackTargetInfo.targetDistance, r.range, 0.5f);
    }
  }
  // A destroyed unit ends the track at the next step.
  radar->selectRadarMode = Mode::STT;
  radar->radarTrackTargetInfo.targetGameObject = bandit.health;
  scene().destroy(bandit.entity);
  steps(2);
  EXPECT_EQ(radar->selectRadarMode, Mode::SRC);
}

TEST_F(RadarTest, DesignatorAndSwitchesCycleTheirLists) {
  radar->radarTdcTargetSelectIndex = 3;
  radar->radarTdcTarget.targetAngle = {1, 2};
  radar->SwitchRadarTdcTarget();  // empty list: index back to 0, designator as it was
  EXPECT_EQ(radar->radarTdcTargetSelectIndex, 0);
  EXPECT_FLOAT_EQ(radar->radarTdcTarget.targetAngle.y, 2);

  std::vector<Mode> seen;
  for (int i = 0; i < 3; ++i) {
    radar->SwitchRadarMode(Mode::NON);
    seen.push_back(radar->selectRadarMode);
  }
  EXPECT_EQ(seen, (std::vector<Mode>{Mode::ACM, Mode::STT, Mode::SRC}));

  std::vector<float> widths;
  for (int i = 0; i < 3; ++i) {
    radar->SwitchRadarScanAngle();
    widths.push_back(radar->selectScanAngle().x);
  }
  EXPECT_EQ(widths, (std::vector<float>{60, 20, 120}));
  radar->SwitchRadarMode(Mode::TWS);
  EXPECT_FLOAT_EQ(radar->selectScanAngle().x, 120);  // every other mode uses the first window
}

TEST_F(RadarTest, GroundRadarListsGroundUnitsWithoutLineOfSightIncludingItsOwn) {
  set.radarDetectionType = RadarConfig::RadarDetectionType::ToGround;
  own.health->unitType = UnitVagueType::Ground;
  Unit tank = at("tank", 10);
  tank.health->unitType = UnitVagueType::Ground;
  at("plane", 12);
  ab::Entity* wall = scene().createEntity("Wall");
  wall->transform().setPosition({0, 1000, 1000});
  wall->addComponent<ab::BoxCollider>()->size = {4000, 600, 10};
  begin();
  EXPECT_EQ(listed(), (std::vector<std::string>{"own", "tank"}));
}

TEST_F(RadarTest, GroundReturnsAlongTheSevenRaysShortenTheEffectiveRange) {
  EXPECT_FLOAT_EQ(radar->radarRealMaxDetectionDistance(), 80000);
  own.entity->transform().setEulerAngles({5, 0, 0});  // nose a little down at the flat ground
  ab::Entity* ground = scene().createEntity("WideGround");
  ground->transform().setPosition({0, -0.5f, 0});
  ground->addComponent<ab::BoxCollider>()->size = {40000, 1, 40000};
  begin();
  // The window's lower and middle rays reach the ground ahead; the upper ones miss it.
  ASSERT_GE(radar->radarNoiseInfos.size(), 3u);
  ASSERT_LT(radar->radarNoiseInfos.size(), 7u);
  for (auto& n : radar->radarNoiseInfos) EXPECT_LT(n.refPosition.length(), 20000);
  EXPECT_LT(radar->radarRealMaxDetectionDistance(), 80000);
}

}  // namespace
