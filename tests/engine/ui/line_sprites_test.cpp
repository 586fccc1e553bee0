// The line profiles and dot sprites the interface renderer bakes into its atlas.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/line_sprites.hpp"

namespace ab {
namespace {

// Summed over a column of pixels crossing the line at any sub-pixel offset, a line's coverage
// is its width: the ink a smoothed line of that width puts down.
TEST(LineSprites, CoverageAcrossALineSumsToItsWidth) {
  for (float width : {0.25f, 0.6f, 1.0f, 1.5f, 2.75f, 6.0f, 16.0f})
    for (float offset : {0.0f, 0.25f, 0.5f, 0.8f}) {
      float sum = 0, peak = 0;
      for (int k = -20; k <= 20; ++k) {
        const float c = lineCoverage(float(k) + offset, width);
        sum += c;
        peak = std::max(peak, c);
      }
      EXPECT_NEAR(sum, width, 1e-4f) << width << " px at offset " << offset;
      EXPECT_LE(peak, 1.0f);
      EXPECT_EQ(lineCoverage(width / 2 + 0.5f, width), 0) << "nothing past the soft edge of " << width;
    }
}

TEST(LineSprites, EachWidthTakesTheNearestRowAndTheTableEnds) {
  struct Case {
    float width;
    int row;
  };
  const Case cases[] = {{0.25f, 0}, {0.3f, 0}, {0.1f, 0}, {1.5f, 5}, {1.6f, 5}, {1.63f, 6},
                        {16.0f, kLineRows - 1}, {16.1f, kLineRows - 1}, {16.2f, -1}, {0.0f, -1}, {-2.0f, -1}};
  for (const Case& c : cases) EXPECT_EQ(lineProfileRow(c.width), c.row) << c.width;
  EXPECT_FLOAT_EQ(lineProfileWidth(lineProfileRow(2.5f)), 2.5f);
}

// Past the small dots a disc is drawn from the sprite nearest in scale, its soft edge then
// between 0.84 and 1.19 px wide.
TEST(LineSprites, BigDiscsAreDrawnAtNearlyTheirOwnSize) {
  for (float r = kMaxSmallDotRadius + 0.3f; r < kMaxSpriteDotRadius; r *= 1.07f) {
    const int s = dotSprite(r);
    ASSERT_GE(s, 0) << r;
    const float scale = r / dotSpriteRadius(s);
    EXPECT_GT(scale, 0.83f) << r;
    EXPECT_LT(scale, 1.2f) << r;
  }
}

TEST(LineSprites, BakedRowsAreClearAtTheirEdgesAndInkedAcrossTheirWidth) {
  std::vector<uint8_t> rgba(size_t(kLineRowTexels) * kLineRows * 4, 77);
  bakeLineProfiles(rgba.data(), kLineRowTexels * 4);
  for (float width : {0.5f, 1.5f, 4.0f, 16.0f}) {
    const int row = lineProfileRow(width);
    const uint8_t* t = &rgba[size_t(row) * kLineRowTexels * 4];
    EXPECT_EQ(t[3], 0) << width << ": the first texel lies in the fringe";
    EXPECT_EQ(t[(kLineRowTexels - 1) * 4 + 3], 0) << width;
    EXPECT_EQ(t[(kLineRowTexels / 2) * 4 + 3], std::lround(std::min(width, 1.0f) * 255)) << width << ": the middle";
    // Texels are spread evenly over the row's extent: their mean coverage times that extent is the width.
    double sum = 0;
    for (int i = 0; i < kLineRowTexels; ++i) {
      EXPECT_EQ(t[i * 4], 255) << "white, so the vertex colour gives the line its colour";
      sum += t[i * 4 + 3] / 255.0;
    }
    const float extent = 2 * lineProfileHalfExtent(row);
    EXPECT_NEAR(sum * extent / (kLineRowTexels - 1), width, 0.03 * width + 0.02) << width;
  }
}

// One texel of an outlined line blends as the rim and then the line over it would: the same
// colour over black and over white, at every distance from the centre.
TEST(LineSprites, AnOutlinedLineTexelBlendsAsItsRimAndLineDrawnInTurn) {
  const float rimAlpha = kRimAlpha / 255.0f;
  for (uint8_t lineByte : kOutlinedLineAlphas)
    for (float width : {0.5f, 1.5f, 3.25f})
      for (float d = 0; d < width / 2 + 2; d += 0.3f) {
        const float lineAlpha = lineByte / 255.0f, colour = 0.7f;
        float share = 0, opacity = 0;
        outlinedLineTexel(d, width, lineAlpha, rimAlpha, share, opacity);
        for (float bg : {0.0f, 1.0f}) {
          const float rim = rimAlpha * lineCoverage(d, width + 2 * kRimWidth), line = lineAlpha * lineCoverage(d, width);
          const float twoDraws = line * colour + (1 - line) * ((1 - rim) * bg);
          const float oneDraw = opacity * share * colour + (1 - opacity) * bg;
          EXPECT_NEAR(oneDraw, twoDraws, 1e-5f) << width << " px at " << d << " over " << bg;
        }
      }
}

TEST(LineSprites, OnlyTheBakedOpacitiesDrawAsOutlinedLines) {
  EXPECT_EQ(outlinedLineSet(217, kRimAlpha), 0);
  EXPECT_EQ(outlinedLineSet(255, kRimAlpha), 1);
  EXPECT_EQ(outlinedLineSet(200, kRimAlpha), -1);
  EXPECT_EQ(outlinedLineSet(217, 204), -1) << "another rim";
}

TEST(LineSprites, DotsHoldADiscOfTheirRadiusInsideAClearRim) {
  EXPECT_EQ(dotSprite(0), -1);
  EXPECT_EQ(dotSprite(kMaxSpriteDotRadius + 1), -1);
  for (float r : {1.0f, 1.5f, 3.0f, 7.5f, kMaxSmallDotRadius, 45.0f, 181.0f}) {
    const int s = dotSprite(r);
    ASSERT_GE(s, 0) << r;
    EXPECT_FLOAT_EQ(dotSpriteRadius(s), r);
    const int n = dotSpriteSize(s);
    std::vector<uint8_t> rgba(size_t(n) * n * 4, 77);
    bakeDot(s, rgba.data(), n * 4);
    double area = 0;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const int a = rgba[(size_t(y) * n + x) * 4 + 3];
        area += a / 255.0;
        if (x == 0 || y == 0 || x == n - 1 || y == n - 1) {
          EXPECT_EQ(a, 0) << r << " at " << x << "," << y;
        }
      }
    EXPECT_NEAR(area, M_PI * r * r, 0.08 * M_PI * r * r + 0.3) << r;
  }
}

}  // namespace
}  // namespace ab
