// Screenshots of the battle map's named views, taken by the game with --view, checked for what a
// player would see: sky above, ground below, the sea and the runway where the view puts them, and
// the parked aircraft in the middle of its close-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/visual/screenshot_fixture.hpp"

namespace ab::visual {
namespace {

// Shares of the frame, so the checks read the way the views are framed.
Region area(float x0, float y0, float x1, float y1) {
  return {int(x0 * kWidth), int(y0 * kHeight), int(x1 * kWidth), int(y1 * kHeight)};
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

class WorldScreenshot : public GameScreenshot {
 protected:
  Image shootView(const std::string& view) { return shoot(view, 3, "--view " + view); }
};

TEST_F(WorldScreenshot, OverviewShowsSkyLandAndTheSeaToTheEast) {
  Image img = shootView("overview");
  ASSERT_GT(img.width, 0);
  EXPECT_GT(share(img, area(0, 0, 1, 0.12f), skyLike), 0.9);
  EXPECT_GT(share(img, area(0, 0.8f, 0.7f, 1), groundLike), 0.9);
  // The coast runs north on the right of the picture, the mountains stand on the left.
  EXPECT_GT(share(img, area(0.85f, 0.45f, 1, 0.55f), seaLike), 0.5);
  EXPECT_LT(share(img, area(0, 0.45f, 0.15f, 0.55f), seaLike), 0.05);
}

TEST_F(WorldScreenshot, AirfieldViewShowsTheRunwayOnTheGround) {
  Image img = shootView("airfield-cha");
  ASSERT_GT(img.width, 0);
  EXPECT_GT(share(img, area(0, 0, 1, 0.2f), skyLike), 0.9);
  EXPECT_GT(share(img, area(0, 0.85f, 1, 1), groundLike), 0.9);
  // The runway, taxiway and apron cross the middle of the frame.
  EXPECT_GT(share(img, area(0.3f, 0.4f, 0.8f, 0.75f), pavedLike), 0.03);
  EXPECT_LT(share(img, area(0, 0.85f, 1, 1), pavedLike), 0.01);
}

TEST_F(WorldScreenshot, CloseUpShowsTheParkedFighterInTeamColours) {
  Image img = shootView("aircraft-closeup");
  ASSERT_GT(img.width, 0);
  EXPECT_GT(share(img, area(0, 0, 1, 0.15f), skyLike), 0.9);
  EXPECT_GT(share(img, area(0, 0.85f, 1, 1), pavedLike), 0.8) << "it stands on the runway";
  EXPECT_GT(share(img, area(0.3f, 0.4f, 0.7f, 0.65f), jadeLike), 0.1);
  EXPECT_LT(share(img, area(0, 0, 0.2f, 0.3f), jadeLike), 0.01);
  EXPECT_LT(share(img, area(0.8f, 0.7f, 1, 1), jadeLike), 0.01);
}

}  // namespace
}  // namespace ab::visual
