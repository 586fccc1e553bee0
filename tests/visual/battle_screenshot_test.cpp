// The quick battle in the window: the team bars in both teams' colours over the briefing at the
// start, and the mission's end over a dimmed screen when nobody has a life to lose.
#include "tests/visual/screenshot_fixture.hpp"

namespace ab::visual {
namespace {

bool friendlyBlue(Image::Pixel p) { return p.b > 200 && p.r < 120 && p.g > 120 && p.g < 200; }
bool enemyRed(Image::Pixel p) { return p.r > 210 && p.g < 130 && p.b < 120; }
bool dark(Image::Pixel p) { return p.r < 70 && p.g < 80 && p.b < 90; }
bool bright(Image::Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }

using BattleScreenshot = GameScreenshot;

// The briefing's panel at 960×540, under the secondary-weapon selector's row.
const Region kBriefing{200, 95, 760, 152};
// The pause message's panel, a little lower.
const Region kPauseMessage{260, 95, 700, 200};

TEST_F(BattleScreenshot, TeamBarsAndBriefingAtTheStart) {
  Image img = shoot("start", 30, "--battle --mode duel --spawn-alt 3000");
  EXPECT_GT(share(img, {300, 19, 460, 25}, friendlyBlue), 0.9) << "the player's team bar, left of centre";
  EXPECT_GT(share(img, {500, 19, 660, 25}, enemyRed), 0.9) << "the other team's, right of centre";
  // The briefing's panel under them, with its lines of text.
  EXPECT_GT(share(img, kBriefing, dark), 0.6);
  EXPECT_GT(share(img, kBriefing, bright), 0.003) << "its text";
}

TEST_F(BattleScreenshot, ATinyWindowAndBackLaysTheBattleOutAgain) {
  Image img = shoot("resized", 40, "--battle --mode duel --spawn-alt 3000 --resize 320x200@10 --resize 960x540@25");
  EXPECT_GT(share(img, {300, 19, 460, 25}, friendlyBlue), 0.9) << "the player's team bar where the full size puts it";
  EXPECT_GT(share(img, {500, 19, 660, 25}, enemyRed), 0.9);
  EXPECT_GT(share(img, kBriefing, dark), 0.6) << "the briefing's panel at its full size";
}

TEST_F(BattleScreenshot, AnotherWindowOpeningOnTheDisplayDoesNotPauseTheBattle) {
  // Tests run side by side on one display: a second game's window takes the focus a few seconds
  // into this battle. The battle must run on, with no pause message over it.
  const std::filesystem::path png = dir / "focus.png";
  const std::string other = "AFTERBURN_NO_AUDIO=1 '" + game.string() + "' --data-dir '" + (dir / "other").string() +
                            "' --screenshot '" + (dir / "other.png").string() + "' --frames 5 --size 320x200";
  const std::string cmd = "(sleep 2; " + other + " 2>/dev/null) & AFTERBURN_NO_AUDIO=1 '" + game.string() +
                          "' --data-dir '" + dir.string() + "' --screenshot '" + png.string() +
                          "' --frames 1500 --size 960x540 --battle --mode duel --spawn-alt 3000 2>/dev/null; status=$?; "
                          "wait; exit $status";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  auto img = loadPng(png.string());
  ASSERT_TRUE(img.has_value());
  EXPECT_TRUE(std::filesystem::exists(dir / "other.png")) << "the second window opened";
  EXPECT_LT(share(*img, kPauseMessage, dark), 0.2) << "no pause message over the battle";
}

TEST_F(BattleScreenshot, MissionEndOverADimmedScreen) {
  Image img = shoot("end", 10, "--battle --mode duel --lives 0");
  EXPECT_GT(share(img, {0, 400, 960, 540}, dark), 0.9) << "dimmed below the window";
  EXPECT_GT(share(img, {300, 200, 660, 250}, bright), 0.02) << "the outcome in large letters";
}

TEST_F(BattleScreenshot, SecondsEndTheRunAndTakeTheScreenshotThen) {
  // Two seconds in, the five-second briefing is still up; the 600 frames (ten seconds) would
  // have seen it gone.
  Image img = shoot("seconds", 600, "--battle --mode duel --spawn-alt 3000 --seconds 2");
  EXPECT_GT(share(img, kBriefing, dark), 0.6) << "the briefing, so the run stopped at two seconds";
}

}  // namespace
}  // namespace ab::visual
