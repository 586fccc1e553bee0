// Screenshots of the battle map's named views, taken by the game with --view, checked for what a
// player would see: sky above, ground below, the sea and the runway where the view puts them, and
// the parked aircraft in the middle of its close-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/image.hpp"

namespace {

namespace fs = std::filesystem;
using ab::Image;

constexpr int kWidth = 960;
constexpr int kHeight = 540;

struct Region {
  int x0, y0, x1, y1;  // px from the top-left, end exclusive
};

// Shares of the frame, so the checks read the way the views are framed.
Region area(float x0, float y0, float x1, float y1) {
  return {int(x0 * kWidth), int(y0 * kHeight), int(x1 * kWidth), int(y1 * kHeight)};
}

double share(const Image& img, Region r, bool (*pred)(Image::Pixel)) {
  int hit = 0, all = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x, ++all) hit += pred(img.at(x, y)) ? 1 : 0;
  return all ? double(hit) / all : 0;
}

// Sky and fog (#2E6FB8 to #BFD6EA): blue above red and green.
bool skyLike(Image::Pixel p) { return p.b > p.r + 15 && p.b >= p.g; }
// Land (sand, grass, forest, rock, snow under haze) never carries more blue than green.
bool groundLike(Image::Pixel p) { return p.g + 2 >= p.b && !(p.r > 200 && p.g > 200 && p.b > 200 && p.b > p.g); }
// The sea (#1F4E79 to #3A7CA5): clearly blue and darker than the haze above the horizon.
bool seaLike(Image::Pixel p) { return p.b > p.r + 40 && p.b > p.g + 10 && p.r < 150; }
// Asphalt and concrete: grey.
bool pavedLike(Image::Pixel p) {
  return std::abs(p.r - p.g) < 12 && std::abs(p.g - p.b) < 12 && p.r > 40 && p.r < 190;
}
// ChaGuan jade (#4E7D6A) as lit by the sun: green over blue over red.
bool jadeLike(Image::Pixel p) { return p.g > p.b + 5 && p.b > p.r + 8; }

class WorldScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const char* bin = std::getenv("AFTERBURN_BIN_DIR");
    game = fs::path(bin ? bin : "bin") / "afterburn";
    ASSERT_TRUE(fs::exists(game)) << game;
    dir = fs::temp_directory_path() / ("afterburn-world-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }

  Image shoot(const std::string& view) {
    fs::path png = dir / (view + ".png");
    std::string cmd = "AFTERBURN_NO_AUDIO=1 '" + game.string() + "' --data-dir '" + dir.string() + "' --view " + view +
                      " --screenshot '" + png.string() + "' --frames 3 --size " + std::to_string(kWidth) + "x" +
                      std::to_string(kHeight) + " 2>'" + (dir / (view + ".log")).string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto img = ab::loadPng(png.string());
    EXPECT_TRUE(img.has_value()) << png;
    if (img) {
      EXPECT_EQ(img->width, kWidth);
      EXPECT_EQ(img->height, kHeight);
    }
    return img ? *img : Image{};
  }

  fs::path game, dir;
};

TEST_F(WorldScreenshot, OverviewShowsSkyLandAndTheSeaToTheEast) {
  Image img = shoot("overview");
  ASSERT_GT(img.width, 0);
  EXPECT_GT(share(img, area(0, 0, 1, 0.12f), skyLike), 0.9);
  EXPECT_GT(share(img, area(0, 0.8f, 0.7f, 1), groundLike), 0.9);
  // The coast runs north on the right of the picture, the mountains stand on the left.
  EXPECT_GT(share(img, area(0.85f, 0.45f, 1, 0.55f), seaLike), 0.5);
  EXPECT_LT(share(img, area(0, 0.45f, 0.15f, 0.55f), seaLike), 0.05);
}

TEST_F(WorldScreenshot, AirfieldViewShowsTheRunwayOnTheGround) {
  Image img = shoot("airfield-cha");
  ASSERT_GT(img.width, 0);
  EXPECT_GT(share(img, area(0, 0, 1, 0.2f), skyLike), 0.9);
  EXPECT_GT(share(img, area(0, 0.85f, 1, 1), groundLike), 0.9);
  // The runway, taxiway and apron cross the middle of the frame.
  EXPECT_GT(share(img, area(0.3f, 0.4f, 0.8f, 0.75f), pavedLike), 0.03);
  EXPECT_LT(share(img, area(0, 0.85f, 1, 1), pavedLike), 0.01);
}

TEST_F(WorldScreenshot, CloseUpShowsTheParkedFighterInTeamColours) {
  Image img = shoot("aircraft-closeup");
  ASSERT_GT(img.width, 0);
  EXPECT_GT(share(img, area(0, 0, 1, 0.15f), skyLike), 0.9);
  EXPECT_GT(share(img, area(0, 0.85f, 1, 1), pavedLike), 0.8) << "it stands on the runway";
  EXPECT_GT(share(img, area(0.3f, 0.4f, 0.7f, 0.65f), jadeLike), 0.1);
  EXPECT_LT(share(img, area(0, 0, 0.2f, 0.3f), jadeLike), 0.01);
  EXPECT_LT(share(img, area(0.8f, 0.7f, 1, 1), jadeLike), 0.01);
}

}  // namespace
