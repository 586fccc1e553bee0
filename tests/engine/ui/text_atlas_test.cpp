// The outlined glyphs baked into the font atlas and the shaped texts kept between frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/glyph_outline.hpp"
#include "engine/ui/text_layout_cache.hpp"

namespace ab {
namespace {

constexpr int kM = kGlyphOutlineMargin;

// A 4 × 6 bar, fully inked in its middle two columns, half-inked at its left and right edges.
struct Bar {
  static constexpr int w = 4, h = 6, ow = w + 2 * kM, oh = h + 2 * kM;
  std::vector<uint8_t> coverage = std::vector<uint8_t>(w * h, 0);
  std::vector<uint8_t> rgba = std::vector<uint8_t>(ow * oh * 4, 77);  // garbage the bake must overwrite
  Bar() {
    for (int y = 0; y < h; ++y) {
      coverage[y * w + 0] = coverage[y * w + 3] = 128;
      coverage[y * w + 1] = coverage[y * w + 2] = 255;
    }
    bakeGlyphOutline(coverage.data(), w, h, w, rgba.data(), ow * 4);
  }
  int body(int x, int y) const { return rgba[(y * ow + x) * 4]; }
  int alpha(int x, int y) const { return rgba[(y * ow + x) * 4 + 3]; }
};

TEST(GlyphOutline, GlyphKeepsItsCoverageOverAnOpaqueRim) {
  const Bar b;
  const int midY = kM + Bar::h / 2;
  // Inside: the letter's colour at full strength.
  EXPECT_EQ(b.body(kM + 1, midY), 255);
  EXPECT_EQ(b.alpha(kM + 1, midY), 255);
  // A half-inked edge texel: half letter, half rim, fully covered.
  EXPECT_NEAR(b.body(kM, midY), 128, 1);
  EXPECT_EQ(b.alpha(kM, midY), 255);
  // Just outside the glyph, each side: rim only (dark), opaque.
  for (int x : {kM - 1, kM + Bar::w}) {
    EXPECT_EQ(b.body(x, midY), 0) << x;
    EXPECT_EQ(b.alpha(x, midY), 255) << x;
  }
  // Above and below as well, not only left and right.
  EXPECT_EQ(b.alpha(kM + 1, kM - 1), 255);
  EXPECT_EQ(b.alpha(kM + 1, kM + Bar::h), 255);
}

TEST(GlyphOutline, RimFadesWithinTheMarginAndLeavesTheRestClear) {
  const Bar b;
  const int midY = kM + Bar::h / 2;
  // Moving away from the right edge the rim thins out, never growing back.
  int last = 256;
  for (int x = kM + Bar::w; x < Bar::ow; ++x) {
    EXPECT_LE(b.alpha(x, midY), last) << x;
    last = b.alpha(x, midY);
  }
  // The outermost texels stay clear so bilinear filtering never reaches a neighbour glyph.
  for (int y = 0; y < Bar::oh; ++y)
    for (int x : {0, Bar::ow - 1}) EXPECT_EQ(b.alpha(x, y), 0) << x << "," << y;
  for (int x = 0; x < Bar::ow; ++x)
    for (int y : {0, Bar::oh - 1}) EXPECT_EQ(b.alpha(x, y), 0) << x << "," << y;
  // The rim reaches kGlyphOutlineRadius px past the glyph's edge, which runs through the middle
  // of the half-inked column: half a px of it inside that column, the rest beyond.
  float beyond = 0;
  for (int x = kM + Bar::w; x < Bar::ow; ++x) beyond += b.alpha(x, midY) / 255.0f;
  EXPECT_NEAR(beyond, kGlyphOutlineRadius - 0.5f, 0.25f);
}

TEST(GlyphOutline, EmptyGlyphBakesToNothing) {
  std::vector<uint8_t> coverage(9, 0), rgba((3 + 2 * kM) * (3 + 2 * kM) * 4, 200);
  bakeGlyphOutline(coverage.data(), 3, 3, 3, rgba.data(), (3 + 2 * kM) * 4);
  for (size_t i = 3; i < rgba.size(); i += 4) ASSERT_EQ(rgba[i], 0) << i / 4;
}

TEST(TextLayoutCache, ShapesEachTextOnceAndTellsDigitStylesApart) {
  TextLayoutCache cache;
  std::vector<std::string> shaped;
  auto shaper = [&](std::string_view t, bool mono, TextLayout& out) {
    shaped.push_back(std::string(mono ? "m:" : "p:") + std::string(t));
    out.width = float(t.size()) * (mono ? 10.0f : 7.0f);
    out.lines = 1;
  };
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(cache.get("RNG 2.1", true, shaper).width, 70);
    EXPECT_EQ(cache.get("RNG 2.1", false, shaper).width, 49);
    EXPECT_EQ(cache.get("挂架", false, shaper).width, 42);
  }
  EXPECT_EQ(shaped, (std::vector<std::string>{"m:RNG 2.1", "p:RNG 2.1", "p:挂架"}));
  cache.clear();
  cache.get("RNG 2.1", true, shaper);
  EXPECT_EQ(shaped.size(), 4u) << "a rebuilt atlas shapes again";
}

TEST(TextLayoutCache, ReadoutsThatChangeEveryFrameKeepItBounded) {
  TextLayoutCache cache(8);
  int calls = 0;
  auto shaper = [&](std::string_view t, bool, TextLayout& out) {
    ++calls;
    out.width = float(t.size());
  };
  for (int alt = 0; alt < 100; ++alt) {
    const std::string text = std::to_string(alt);
    EXPECT_EQ(cache.get(text, true, shaper).width, float(text.size()));
    EXPECT_LE(cache.size(), 8u);
  }
  EXPECT_EQ(calls, 100);
}

}  // namespace
}  // namespace ab
