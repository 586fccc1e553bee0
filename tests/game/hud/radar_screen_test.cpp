// The B-scope: scale, symbols, the sweep and the switch to the track view.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "game/hud/radar_screen.hpp"
#include "game/sensors/easy_radar.hpp"

namespace {

// The engine is never stepped here: the tests write the radar's fields themselves and call update,
// so the scope is checked apart from any real scanning.
struct ScopeTest : ::testing::Test {
  ab::Engine engine;
  EasyRadar* radar = nullptr;
  RadarScreen scope;

  void SetUp() override {
    radar = engine.scene().createEntity("radar")->addComponent<EasyRadar>();
    // A window of 240 by 160 with its origin in the middle, so symbols run from -120 to 120 across
    // and from -80 to 80 upward.
    scope.RadarScreenInitialize(radar, {240, 160});
  }
  static EasyRadar::RadarTargetInfo entry(float bearingRight, float ahead) {
    EasyRadar::RadarTargetInfo i;
    // The radar counts bearings to the left as positive, so a bearing to the right is negated here
    // and the scope has to turn it back.
    i.targetAngle = {0, -bearingRight};
    i.refPosition = {0, 0, ahead};
    return i;
  }
};

TEST_F(ScopeTest, HalfADegreePerUnitAndRangeUpFromTheBottom) {
  // Across, x is twice the bearing: 30 gives 60 and -60 gives -120. Upward, y is range / 80000 *
  // 160 - 80, so 0, 40 and 80 km give -80, 0 and 80.
  radar->radarScannedTargetInfos = {entry(30, 40000), entry(-60, 0), entry(0, 80000)};
  scope.update(0.02f);
  ASSERT_EQ(scope.uiRadarScreenTargetIcons.size(), 20u) << "one symbol per listed unit the radar can hold";
  EXPECT_FLOAT_EQ(scope.uiRadarScreenTargetIcons[0].position.x, 60);
  EXPECT_FLOAT_EQ(scope.uiRadarScreenTargetIcons[0].position.y, 0) << "40 km of 80 sits at mid-height";
  EXPECT_FLOAT_EQ(scope.uiRadarScreenTargetIcons[1].position.x, -120);
  EXPECT_FLOAT_EQ(scope.uiRadarScreenTargetIcons[1].position.y, -80);
  EXPECT_FLOAT_EQ(scope.uiRadarScreenTargetIcons[2].position.y, 80);
  EXPECT_TRUE(scope.uiRadarScreenTargetIcons[2].shown);
  EXPECT_FALSE(scope.uiRadarScreenTargetIcons[3].shown);
  EXPECT_EQ(scope.uiRadarModeText, "SRC");
  EXPECT_EQ(scope.uiRadarScanRangeText, "80");
  EXPECT_EQ(scope.uiRadarScanAngleText, "120 X 12");
}

// The list is longer than the set of symbols. The first twenty entries are kept in list order: the
// last symbol shows entry 19, at 19 degrees and so at x = 38.
TEST_F(ScopeTest, TwentyOfTwentyFiveListedUnitsAreDrawn) {
  for (int i = 0; i < 25; ++i) radar->radarScannedTargetInfos.push_back(entry(float(i), 1000.0f * float(i)));
  scope.update(0.02f);
  int shown = 0;
  for (const auto& s : scope.uiRadarScreenTargetIcons) shown += s.shown;
  EXPECT_EQ(shown, 20);
  EXPECT_FLOAT_EQ(scope.uiRadarScreenTargetIcons[19].position.x, 38);
}

TEST_F(ScopeTest, SweepRunsAcrossTheWindowAndTurnsBack) {
  radar->radarScanSign = 1;
  radar->radarScanCycle = 0;
  scope.update(0.02f);
  EXPECT_FLOAT_EQ(scope.scanAnimStep, 120);
  // With sign 1 the sweep starts at the right edge, 120, and is in the middle after half the cycle
  // time. With sign -1 it runs the other way and ends at that same edge.
  radar->radarScanCycle = radar->radarScanCycleTime() / 2;
  scope.update(0.02f);
  EXPECT_NEAR(scope.scanAnimStep, 0, 1e-4f);
  radar->radarScanSign = -1;
  radar->radarScanCycle = radar->radarScanCycleTime();
  scope.update(0.02f);
  EXPECT_FLOAT_EQ(scope.scanAnimStep, 120);
}

TEST_F(ScopeTest, TrackViewShowsAtTheNextFrameAfterTheSwitch) {
  radar->radarScannedTargetInfos = {entry(10, 20000)};
  scope.update(0.02f);
  EXPECT_FALSE(scope.trackMode);
  radar->selectRadarMode = RadarConfig::RadarMode::STT;
  // The track view uses the scale of the search view: -15 degrees gives -30, and 60 km gives 60 /
  // 80 * 160 - 80 = 40.
  radar->radarTrackTargetInfo = entry(-15, 60000);
  scope.update(0.02f);
  EXPECT_TRUE(scope.trackMode);
  EXPECT_FLOAT_EQ(scope.uiRadarScreenTrackLine, -30);
  EXPECT_FLOAT_EQ(scope.uiRadarScreenTrackModeTargetIcon.position.y, 40);
  EXPECT_EQ(scope.uiRadarModeText, "STT");
}

TEST_F(ScopeTest, DesignatorEasesTowardItsEntry) {
  radar->radarTdcTarget = entry(30, 40000);
  scope.update(0.05f);
  EXPECT_NEAR(scope.uiRadarScreenTdcIcon.position.x, 30, 1e-4f) << "half the way at 10 × 0.05";
  // The step is ten times the frame time but at most the whole way: 10 × 1.0 is held at 1, so a
  // long frame lands on the entry instead of overshooting it.
  scope.update(1.0f);
  EXPECT_FLOAT_EQ(scope.uiRadarScreenTdcIcon.position.x, 60);
}

// With a null radar the scope makes no symbols and update leaves the texts empty, so an aircraft
// without a radar needs no special handling by the caller.
TEST(Scope, WithoutARadarNothingMoves) {
  RadarScreen scope;
  scope.RadarScreenInitialize(nullptr, {240, 160});
  scope.update(0.02f);
  EXPECT_TRUE(scope.uiRadarScreenTargetIcons.empty());
  EXPECT_TRUE(scope.uiRadarModeText.empty());
}

}  // namespace
