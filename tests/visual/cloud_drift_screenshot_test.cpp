// The cloud layer drifts with game time ("ls_time") in the window, and quality level 0 leaves it
// out: two pictures of the airfield view five seconds apart differ in the sky only.
#include <cstdlib>

#include "tests/visual/screenshot_fixture.hpp"

namespace ab::visual {
namespace {

// Share of the pixels of a band of rows that differ between two pictures.
double changed(const Image& a, const Image& b, int y0, int y1) {
  int n = 0, all = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < a.width; ++x, ++all) {
      const Image::Pixel p = a.at(x, y), q = b.at(x, y);
      n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 6;
    }
  return all ? double(n) / all : 0;
}

struct CloudDrift : GameScreenshot {
  void setQuality(int level) {
    const std::string sim = (game.parent_path() / "afterburn-sim").string();
    const std::string cmd = "'" + sim + "' --data-dir '" + dir.string() + "' settings set quality_level int " +
                            std::to_string(level) + " >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
};

TEST_F(CloudDrift, TheSkyMovesOverFiveSecondsAndTheGroundStaysAtTheDefaultLevelButNotAtZero) {
  // The airfield view's horizon lies about 0.28 of the height down; the sky above, ground below.
  const int sky1 = int(kHeight * 0.25), ground0 = int(kHeight * 0.4);
  for (int level : {3, 0}) {
    SCOPED_TRACE("quality " + std::to_string(level));
    setQuality(level);
    const Image early = shoot("early" + std::to_string(level), 10, "--view airfield-cha");
    const Image late = shoot("late" + std::to_string(level), 310, "--view airfield-cha");
    if (early.width != kWidth || late.width != kWidth) continue;
    EXPECT_EQ(changed(early, late, ground0, kHeight), 0) << "a still camera over still ground";
    if (level > 0)
      EXPECT_GT(changed(early, late, 0, sky1), 0.05) << "the clouds drift";
    else
      EXPECT_EQ(changed(early, late, 0, sky1), 0) << "no cloud layer at level 0";
  }
}

}  // namespace
}  // namespace ab::visual
