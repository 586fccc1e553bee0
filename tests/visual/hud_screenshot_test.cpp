// The head-up display in the window at three sizes, under attack (--hud-drill: an enemy ahead
// locked by the player's radar fires a radar missile at the player): the readouts round the
// glass, the radar scope bottom left and the mini map bottom right, in HUD green with a dark
// outline that keeps them readable over sky and sea; the red lock box on the enemy and its symbol
// on the scope; the warning receiver's amber line and its red light above the scope.
#include <cmath>

#include "tests/visual/screenshot_fixture.hpp"

namespace ab::visual {
namespace {

bool hudGreen(Image::Pixel p) { return p.g > 190 && p.r < 150 && p.g - p.b > 50; }
// The lock colour #FF4040, apart from the enemy's label red #FF5A4F.
bool lockRed(Image::Pixel p) { return p.r > 225 && p.g > 30 && p.g < 80 && p.b > 30 && p.b < 80; }
bool warningAmber(Image::Pixel p) { return p.r > 200 && p.g > 130 && p.g < 200 && p.b < 100; }

int count(const Image& img, Region r, bool (*pred)(Image::Pixel)) {
  int n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) n += pred(img.at(x, y)) ? 1 : 0;
  return n;
}

double luminance(Image::Pixel p) {
  auto lin = [](int c) {
    const double s = c / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(p.r) + 0.7152 * lin(p.g) + 0.0722 * lin(p.b);
}

// Contrast between the HUD's green and the darkest pixels around it (its outline and what lies
// behind), as a luminance ratio.
double contrast(const Image& img, Region r) {
  double green = 0, darkest = 1;
  int n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      const Image::Pixel p = img.at(x, y);
      if (hudGreen(p)) green += luminance(p), ++n;
      else darkest = std::min(darkest, luminance(p));
    }
  return n ? (green / n + 0.05) / (darkest + 0.05) : 0;
}

struct HudScreenshot : GameScreenshot {
  // The player flies an aircraft with a warning receiver (catalogue entry 2).
  void SetUp() override {
    GameScreenshot::SetUp();
    if (IsSkipped()) return;
    const std::string sim = (game.parent_path() / "afterburn-sim").string();
    const std::string cmd = "'" + sim + "' --data-dir '" + dir.string() + "' settings set select_plane int 2 >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  Image shootAt(int w, int h, int frames) {
    std::filesystem::path png = dir / ("hud" + std::to_string(w) + "-" + std::to_string(frames) + ".png");
    const std::string cmd = "AFTERBURN_NO_AUDIO=1 '" + game.string() + "' --data-dir '" + dir.string() +
                            "' --screenshot '" + png.string() + "' --frames " + std::to_string(frames) + " --size " +
                            std::to_string(w) + "x" + std::to_string(h) +
                            " --battle --mode duel --spawn-alt 3000 --seed 1 --hud-drill 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto img = loadPng(png.string());
    EXPECT_TRUE(img && img->width == w && img->height == h) << png;
    return img ? *img : Image{};
  }
};

TEST_F(HudScreenshot, ReadoutsScopeMapLockAndWarningSitWhereTheyShouldAtEverySize) {
  // The warning blinks half a second on, half off: of two frames 30 apart (1/60 s each) one
  // shows it.
  constexpr int kFrames = 90, kHalfBlink = 30;
  for (auto [w, h] : {std::pair{800, 600}, std::pair{1280, 720}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const Image img = shootAt(w, h, kFrames);
    if (img.width != w) continue;
    const int cx = w / 2, cy = h / 2;
    auto px = [h](double f) { return int(f * h); };
    // Speed column at the glass's left edge, altitude at its right (top-left origin, y down).
    const Region speed{cx - px(0.275 + 0.14), cy - px(0.20), cx - px(0.275) + 2, cy - px(0.10)};
    const Region altitude{cx + px(0.275) - 2, cy - px(0.20), cx + px(0.275 + 0.14), cy - px(0.10)};
    EXPECT_GT(share(img, speed, hudGreen), 0.02) << "speed readout";
    EXPECT_GT(share(img, altitude, hudGreen), 0.02) << "altitude readout";
    EXPECT_GT(contrast(img, speed), 4.0) << "numbers stand out against what is behind them";
    EXPECT_GT(contrast(img, altitude), 4.0);
    // Scope frame bottom left, mini map ring bottom right; nothing green in the empty top corners.
    const Region scope{px(0.03), h - px(0.25), px(0.35), h - px(0.03)};
    const Region map{w - px(0.27), h - px(0.27), w - px(0.03), h - px(0.03)};
    EXPECT_GT(share(img, scope, hudGreen), 0.01) << "radar scope";
    EXPECT_GT(share(img, map, hudGreen), 0.01) << "mini map";
    EXPECT_LT(share(img, {w - px(0.2), px(0.1), w, px(0.3)}, hudGreen), 0.002);
    // The radar holds the enemy in single-target track: its symbol in the lock colour on the scope.
    EXPECT_GT(count(img, scope, lockRed), px(0.008) * px(0.008)) << "tracked target on the scope";

    // The lock box: a red diamond on the enemy, right of the nose and a little above it.
    const Region ahead{cx, cy - px(0.25), cx + px(0.35), cy};
    EXPECT_GT(count(img, ahead, lockRed), px(0.05)) << "lock box";
    EXPECT_EQ(count(img, {w - px(0.2), px(0.1), w, px(0.3)}, lockRed), 0) << "and none in an empty corner";

    // The warning receiver (centre 0.19 H right of and 0.36 H above the bottom-left corner, radius
    // 0.07 H): its amber line and, above it, the red light, in the frame the blink shows them.
    const int rx = px(0.19), ry = h - px(0.36), rr = px(0.07);
    const Region receiver{rx - rr, ry - rr, rx + rr, ry + rr};
    const Region light{rx - px(0.05), ry - rr - px(0.022) - px(0.012), rx + px(0.05), ry - rr - px(0.022) + px(0.012)};
    const Image* lit = &img;
    Image second;
    if (share(img, light, lockRed) < 0.3) {
      second = shootAt(w, h, kFrames + kHalfBlink);
      lit = &second;
    }
    if (lit->width != w) continue;
    EXPECT_GT(share(*lit, light, lockRed), 0.3) << "warning light";
    EXPECT_GE(count(*lit, receiver, warningAmber), px(0.012)) << "warning line";
    EXPECT_GT(count(*lit, {rx - rr, ry - rr, rx + rr, ry}, warningAmber), count(*lit, {rx - rr, ry, rx + rr, ry + rr}, warningAmber))
        << "the missile comes from ahead: the line points up";
  }
}

}  // namespace
}  // namespace ab::visual
