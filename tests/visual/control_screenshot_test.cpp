// The player's controls in the window: the chase view over the battle map, the touch overlay
// after the first tap, and F12 writing a screenshot into the data dir.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/visual/screenshot_fixture.hpp"

namespace ab::visual {
namespace {

Region area(float x0, float y0, float x1, float y1) {
  return {int(x0 * kWidth), int(y0 * kHeight), int(x1 * kWidth), int(y1 * kHeight)};
}

// Share of a region's pixels that stand out from the pixel three to their right: the hazy ground
// and sky are smooth, a model's outline and shading are not.
double edgeShare(const Image& img, Region r) {
  int hit = 0, all = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1 && x + 3 < img.width; ++x, ++all) {
      Image::Pixel a = img.at(x, y), b = img.at(x + 3, y);
      hit += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60 ? 1 : 0;
    }
  return all ? double(hit) / all : 0;
}

// Correlation of x and y (y down) over the region's edge pixels: positive when what stands out
// runs from the upper left to the lower right, as the wings of an aircraft banking right do.
double edgeSlope(const Image& img, Region r) {
  double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1 && x + 3 < img.width; ++x) {
      Image::Pixel a = img.at(x, y), b = img.at(x + 3, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 60) continue;
      n += 1, sx += x, sy += y, sxx += double(x) * x, syy += double(y) * y, sxy += double(x) * y;
    }
  if (n < 10) return 0;
  const double cxx = sxx / n - (sx / n) * (sx / n), cyy = syy / n - (sy / n) * (sy / n);
  const double cxy = sxy / n - (sx / n) * (sy / n);
  return cxx > 0 && cyy > 0 ? cxy / std::sqrt(cxx * cyy) : 0;
}

// The fire button's brick red.
bool fireRed(Image::Pixel p) { return p.r > p.g + 40 && p.r > p.b + 40; }

const char* kFly = "--fly aircraft/kestrel";

class ControlScreenshot : public GameScreenshot {};

TEST_F(ControlScreenshot, ChaseCameraShowsTheAircraftUnderTheSight) {
  Image img = shoot("chase", 30, kFly);
  ASSERT_GT(img.width, 0);
  // The aircraft hangs just under the middle of the picture, nothing like it elsewhere.
  EXPECT_GT(edgeShare(img, area(0.45f, 0.58f, 0.55f, 0.72f)), 0.01);
  EXPECT_LT(edgeShare(img, area(0, 0.58f, 0.3f, 0.72f)), 0.002);
  EXPECT_LT(edgeShare(img, area(0.7f, 0.58f, 1, 0.72f)), 0.002);
  EXPECT_LT(share(img, area(0.85f, 0.7f, 0.94f, 0.88f), fireRed), 0.01) << "no touch controls before a touch";
}

TEST_F(ControlScreenshot, AircraftTurnsTheWayTheMouseMoved) {
  // T locks the cursor, then the mouse moves; 0.8 s later the aircraft banks into the turn.
  ASSERT_EQ(std::system(("'" + (game.parent_path() / "afterburn-sim").string() + "' --data-dir '" + dir.string() +
                         "' settings set mouse_sensitivity float 0.75 >/dev/null")
                            .c_str()),
            0);
  const Region aircraft = area(0.4f, 0.52f, 0.6f, 0.72f);
  const std::string fly = std::string(kFly) + " --key T@2 ";
  Image right = shoot("right", 50, fly + "--mouse 400,0@10");
  Image left = shoot("left", 50, fly + "--mouse -400,0@10");
  ASSERT_GT(right.width, 0);
  ASSERT_GT(left.width, 0);
  EXPECT_GT(edgeSlope(right, aircraft), 0.3);
  EXPECT_LT(edgeSlope(left, aircraft), -0.3);
}

TEST_F(ControlScreenshot, BattleIsFlownFromTheChaseCamera) {
  Image img = shoot("battle", 40, "--battle --mode duel --seed 1");
  ASSERT_GT(img.width, 0);
  EXPECT_GT(edgeShare(img, area(0.45f, 0.56f, 0.55f, 0.70f)), 0.01) << "the player's aircraft under the sight";
  // The radar scope has the bottom left in the battle; the touch controls stay away until a touch.
  EXPECT_LT(share(img, area(0.85f, 0.7f, 0.94f, 0.88f), fireRed), 0.01) << "no touch controls before a touch";
}

TEST_F(ControlScreenshot, FirstTapShowsTheTouchControls) {
  Image img = shoot("touch", 20, std::string(kFly) + " --touch 480,100@3");
  ASSERT_GT(img.width, 0);
  EXPECT_GT(share(img, area(0.85f, 0.7f, 0.94f, 0.88f), fireRed), 0.8);
}

TEST_F(ControlScreenshot, F12WritesAPngIntoTheScreenshotsFolder) {
  shoot("f12", 10, std::string(kFly) + " --key F12@4");
  std::vector<std::filesystem::path> shots;
  for (const auto& e : std::filesystem::directory_iterator(dir / "screenshots")) shots.push_back(e.path());
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].extension(), ".png");
  auto img = loadPng(shots[0].string());
  ASSERT_TRUE(img.has_value());
  EXPECT_EQ(img->width, kWidth);
}

}  // namespace
}  // namespace ab::visual
