// The mission briefing in a whole battle: open from the first frame while the bots are still
// being spawned one a frame, closed five seconds of battle time after the start.
#include <gtest/gtest.h>

#include "engine/core/entity.hpp"
#include "game/battle/info_bar.hpp"
#include "tests/scenario/battle_fixture.hpp"

namespace {

TEST(BattleBriefing, ClosesFiveSecondsAfterTheStartOfAFullBattle) {
  battle::BattleRunOptions o;
  o.choice.mode = battle::BattleMode::Full;  // 16 pilots on the airfields, ground units placed
  scenario::Battle b(o);
  ASSERT_TRUE(b.start());
  InfoBar* bar = b.run.scoreboard();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->mission_info_window);
  EXPECT_TRUE(bar->mission_info_window->activeSelf()) << "open from the first frame";
  b.seconds(InfoBar::kBriefingSeconds - 0.1);
  EXPECT_TRUE(bar->mission_info_window->activeSelf());
  b.seconds(0.12);
  EXPECT_FALSE(bar->mission_info_window->activeSelf()) << "closed at " << b.run.elapsed() << " s";
}

}  // namespace
