// Runs the game to take screenshots of the start menu and checks what a player would see.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/visual/screenshot_fixture.hpp"

namespace ab::visual {
namespace {

class StartMenuScreenshot : public GameScreenshot {};

int differingPixels(const Image& a, const Image& b, Region r) {
  int n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      auto p = a.at(x, y), q = b.at(x, y);
      n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60 ? 1 : 0;
    }
  return n;
}

// Sky: blue well above red, from the zenith (#2E6FB8) to the horizon (#BFD6EA); clouds are near white.
bool skyLike(Image::Pixel p) { return p.b > p.r + 15 || (p.r > 200 && p.g > 200 && p.b > 200); }
// Terrain: sand, grass, forest and rock all carry less blue than green; the sky never does.
bool terrainLike(Image::Pixel p) { return p.b + 10 < p.g; }

// The start menu's boxes, as fractions of the screen.
Region screenRegion(float x0, float y0, float x1, float y1) {
  return {int(x0 * kWidth), int(y0 * kHeight), int(x1 * kWidth), int(y1 * kHeight)};
}
const Region kTitle = screenRegion(0.025f, 0.02f, 0.6f, 0.15f);
const Region kStartButton = screenRegion(0.1f, 0.5f, 0.225f, 0.575f);
const Region kStoreNotice = screenRegion(0.025f, 0.38f, 0.6f, 0.44f);

TEST_F(StartMenuScreenshot, SkyOnTopTerrainBelowAndAReadableTitle) {
  Image img = shoot("menu", 40);
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);
  // Right of the title so that only the world is measured.
  EXPECT_GT(share(img, {kWidth * 4 / 5, 0, kWidth, kHeight / 10}, skyLike), 0.9);
  EXPECT_GT(share(img, {kWidth / 3, kHeight * 9 / 10, kWidth, kHeight}, terrainLike), 0.9);
  // The title is drawn in the menu's red over the sky.
  EXPECT_GT(share(img, kTitle, [](Image::Pixel p) { return p.r > 150 && p.g < 60 && p.b < 60; }), 0.03);
}

TEST_F(StartMenuScreenshot, TheStartButtonLeadsToTheHangar) {
  Image menu = shoot("before", 130);
  const int cx = (kStartButton.x0 + kStartButton.x1) / 2, cy = (kStartButton.y0 + kStartButton.y1) / 2;
  Image hangar = shoot("after", 130, "--click " + std::to_string(cx) + "," + std::to_string(cy) + "@5");
  ASSERT_EQ(hangar.width, menu.width);
  // The aircraft cards lie along the bottom of the hangar where the menu shows grass.
  const Region cards = screenRegion(0.2f, 0.85f, 0.7f, 0.98f);
  auto panelLike = [](Image::Pixel p) { return p.r < 70 && p.g < 70 && p.b < 80 && std::abs(p.g - p.b) < 20; };
  EXPECT_LT(share(menu, cards, panelLike), 0.1);
  EXPECT_GT(share(hangar, cards, panelLike), 0.8);
  EXPECT_GT(differingPixels(menu, hangar, kTitle), 500) << "the title is still there";
}

TEST_F(StartMenuScreenshot, ADamagedSettingsFileIsReportedOnScreen) {
  Image healthy = shoot("healthy", 5);
  std::ofstream(dir / "settings.db", std::ios::trunc) << "not a database";
  Image damaged = shoot("damaged", 5);
  ASSERT_EQ(damaged.width, healthy.width);
  const Region& notice = kStoreNotice;
  EXPECT_GT(differingPixels(healthy, damaged, notice), 100) << "no notice where the player looks";
  Image again = shoot("again", 5);  // the fresh file is healthy: no notice next time
  EXPECT_LT(differingPixels(healthy, again, notice), 20);
}

}  // namespace
}  // namespace ab::visual
