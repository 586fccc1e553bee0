// The player flies a real battle through the rig: a ground start taken off with the keys, an air
// start turned with the mouse. The battle is the shipped one, headless; input is injected.
#include <gtest/gtest.h>

#include <memory>

#include "control_fixture.hpp"
#include "game/battle/battle_run.hpp"
#include "game/battle/summon.hpp"
#include "game/control/player_rig.hpp"
#include "game/core/settings_keys.hpp"
#include "game/pilot/bot_controls.hpp"

namespace {

constexpr float kRotateSpeed = 62;  // m/s

struct BattleFlight : ::testing::Test {
  std::unique_ptr<battle::BattleRun> run;
  ab::Ref<Control> control;  // gone with the scene if the mission ends
  ab::Input* in = nullptr;

  void start(int spawnDis, int spawnAlt) {
    ASSERT_TRUE(shippedContent().ok());
    battle::BattleRunOptions o;
    o.choice.mode = battle::BattleMode::Custom;
    o.choice.pilots = 2;
    o.choice.spawnDis = spawnDis;
    o.choice.spawnAlt = spawnAlt;
    o.choice.lives = 9;  // the bot's crashes must not end the mission under the test
    o.choice.playerTeam = 1;
    o.prepare = [](ab::Store& s) { s.setFloat(QenPSP::keys::kMouseSensitivity, 0.75f); };
    auto content = std::shared_ptr<const ab::Content>(&shippedContent(), [](const ab::Content*) {});
    run = std::make_unique<battle::BattleRun>(content, o);
    std::string error;
    ASSERT_TRUE(run->start(&error)) << error;
    control = player_rig::install(run->engine().scene(), shippedContent());
    ASSERT_TRUE(control);
    in = run->engine().service<ab::Input>();
    for (int i = 0; i < 15; ++i) run->step();
    ASSERT_TRUE(control->player) << "the spawn system handed the aircraft to the rig";
  }
  void seconds(double s) {
    for (int i = 0; i < int(s / ab::kFixedStep + 0.5); ++i) {
      ASSERT_TRUE(run->inBattle() && control && control->player) << "the battle or the player's aircraft ended";
      run->step();
    }
  }
  NFM* nfm() const { return control->flightModel(); }
  ab::Transform& jet() const { return control->player->entity().transform(); }
};

TEST_F(BattleFlight, GroundStartTakesOffWithThrottleAndPullAndRaisesTheGear) {
  start(0, 0);
  ASSERT_NE(nfm(), nullptr);
  ASSERT_NO_FATAL_FAILURE(seconds(1));  // settling on the wheels
  EXPECT_EQ(nfm()->fmState, NFM::FlightModelState::OnGround);
  const float groundY = jet().position().y;
  in->pressKey(ab::Key::LeftShift);
  ASSERT_NO_FATAL_FAILURE(seconds(2.5));  // a hundred frames of +0.01
  in->releaseKey(ab::Key::LeftShift);
  EXPECT_NEAR(nfm()->inputThrottle, 1.01f, 1e-4f);
  // The take-off run, until the aircraft is fast enough to rotate.
  auto* body = control->player->entity().getComponent<ab::Rigidbody>();
  for (int i = 0; i < 2000 && body->velocity().length() < kRotateSpeed; ++i) ASSERT_NO_FATAL_FAILURE(seconds(0.02));
  ASSERT_GE(body->velocity().length(), kRotateSpeed);
  in->pressKey(ab::Key::S);
  ASSERT_NO_FATAL_FAILURE(seconds(4));
  in->releaseKey(ab::Key::S);
  ASSERT_NO_FATAL_FAILURE(seconds(2));
  EXPECT_EQ(nfm()->fmState, NFM::FlightModelState::OnAir);
  EXPECT_GT(jet().position().y, groundY + 20) << "away from the runway";
  EXPECT_GT(body->velocity().y, 1.0f) << "still climbing";
  in->pressKey(ab::Key::G);
  seconds(0.1);
  EXPECT_FALSE(nfm()->inputGear);
}

TEST_F(BattleFlight, AirStartTurnsTheWayTheMouseMoves) {
  start(3000, 3000);
  in->pressKey(ab::Key::T);
  seconds(0.1);
  in->releaseKey(ab::Key::T);
  const ab::Vec3 before = jet().forward();
  in->addMouseMotion({600, 0});  // 45 deg to the right at 0.75
  ASSERT_NO_FATAL_FAILURE(seconds(4));
  const ab::Vec3 after = jet().forward();
  // Right of the old heading, in the horizontal plane.
  EXPECT_GT(before.z * after.x - before.x * after.z, 0.3f);
}

}  // namespace
