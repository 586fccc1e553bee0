// The head-up display in the window at three sizes: the readouts round the glass, the radar scope
// bottom left and the mini map bottom right, in HUD green with a dark outline that keeps them
// readable over sky and sea.
#include <cmath>

#include "tests/visual/screenshot_fixture.hpp"

namespace ab::visual {
namespace {

bool hudGreen(Image::Pixel p) { return p.g > 190 && p.r < 150 && p.g - p.b > 50; }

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
  Image shootAt(int w, int h) {
    std::filesystem::path png = dir / ("hud" + std::to_string(w) + ".png");
    const std::string cmd = "AFTERBURN_NO_AUDIO=1 '" + game.string() + "' --data-dir '" + dir.string() +
                            "' --screenshot '" + png.string() + "' --frames 90 --size " + std::to_string(w) + "x" +
                            std::to_string(h) + " --battle --mode duel --spawn-alt 3000 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto img = loadPng(png.string());
    EXPECT_TRUE(img && img->width == w && img->height == h) << png;
    return img ? *img : Image{};
  }
};

TEST_F(HudScreenshot, ReadoutsScopeAndMapSitWhereTheyShouldAtEverySize) {
  for (auto [w, h] : {std::pair{800, 600}, std::pair{1280, 720}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const Image img = shootAt(w, h);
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
  }
}

}  // namespace
}  // namespace ab::visual
