// Runs the game to take screenshots of the showcase and checks what a player would see.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "apps/afterburn/showcase_scene.hpp"
#include "tests/visual/screenshot_fixture.hpp"

namespace ab::visual {
namespace {

constexpr float kReferenceHeight = 1080;  // px the panel layout is authored for

// The panel's layout rectangle in screenshot pixels.
Region panelRegion(Vec2 position, Vec2 size) {
  const float s = kHeight / kReferenceHeight;
  return {int(position.x * s), int(position.y * s), int((position.x + size.x) * s), int((position.y + size.y) * s)};
}

class ShowcaseScreenshot : public GameScreenshot {};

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

TEST_F(ShowcaseScreenshot, SkyOnTopTerrainBelowAndAReadablePanel) {
  Image img = shoot("showcase", 40);
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);
  // Right of the panel so that only the world is measured.
  EXPECT_GT(share(img, {kWidth / 2, 0, kWidth, kHeight / 10}, skyLike), 0.9);
  EXPECT_GT(share(img, {0, kHeight * 9 / 10, kWidth, kHeight}, terrainLike), 0.9);

  // The greeting's box holds strokes far from the smooth sky behind it.
  Region text = panelRegion(showcase::kPanelTextPosition, showcase::kPanelTextSize);
  Image::Pixel bg = img.at(text.x1 + 40, (text.y0 + text.y1) / 2);
  int strokes = 0;
  for (int y = text.y0; y < text.y1; ++y)
    for (int x = text.x0; x < text.x1; ++x) {
      auto p = img.at(x, y);
      strokes += std::abs(p.r - bg.r) + std::abs(p.g - bg.g) + std::abs(p.b - bg.b) > 120 ? 1 : 0;
    }
  EXPECT_GT(strokes, 100);
}

TEST_F(ShowcaseScreenshot, ClickingTheButtonChangesTheText) {
  Image before = shoot("before", 40);
  Region button = panelRegion(showcase::kPanelButtonPosition, showcase::kPanelButtonSize);
  const int cx = (button.x0 + button.x1) / 2, cy = (button.y0 + button.y1) / 2;
  Image after = shoot("after", 40, "--click " + std::to_string(cx) + "," + std::to_string(cy) + "@10");
  ASSERT_EQ(after.width, before.width);

  Region text = panelRegion(showcase::kPanelTextPosition, showcase::kPanelTextSize);
  EXPECT_GT(differingPixels(before, after, text), 100) << "the greeting did not change";
  // Everything else is the same picture: the frames are stepped at a fixed rate.
  EXPECT_LT(differingPixels(before, after, {kWidth / 2, kHeight / 2, kWidth, kHeight}), 50);
}

TEST_F(ShowcaseScreenshot, ADamagedSettingsFileIsReportedOnScreen) {
  Image healthy = shoot("healthy", 5);
  std::ofstream(dir / "settings.db", std::ios::trunc) << "not a database";
  Image damaged = shoot("damaged", 5);
  ASSERT_EQ(damaged.width, healthy.width);
  Region notice = panelRegion(showcase::kNoticePosition, showcase::kNoticeSize);
  EXPECT_GT(differingPixels(healthy, damaged, notice), 100) << "no notice where the player looks";
  Image again = shoot("again", 5);  // the fresh file is healthy: no notice next time
  EXPECT_LT(differingPixels(healthy, again, notice), 20);
}

}  // namespace
}  // namespace ab::visual
