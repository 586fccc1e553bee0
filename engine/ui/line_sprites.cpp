/*
 * Computes the texels of smoothed line and dot sprites on the CPU and picks the sprite that serves
 * a requested size. Lookup and baking share one numbering: the row or sprite a lookup returns is
 * the one whose width or radius the bake used, so the two directions must change together. A
 * lookup returns -1 when no sprite fits. No state is kept, and the bakes write straight into the
 * caller's bitmap.
 */
#include "engine/ui/line_sprites.hpp"

#include <algorithm>
#include <cmath>

namespace ab {

float lineCoverage(float d, float width) {
  const float lo = std::max(std::abs(d) - 0.5f, -width / 2), hi = std::min(std::abs(d) + 0.5f, width / 2);
  return std::clamp(hi - lo, 0.0f, 1.0f);
}

int lineProfileRow(float width) {
  // The negated test also turns NaN away. Widths up to half a step past the table are kept: 16.125
  // rounds to row 64 and the clamp below brings it back to 63, as it lifts 0.1 from -1 to row 0.
  if (!(width > 0) || width > kMaxSpriteLineWidth + kLineWidthStep / 2) return -1;
  return std::clamp(int(std::lround(width / kLineWidthStep)) - 1, 0, kLineRows - 1);
}

float lineProfileWidth(int row) { return float(row + 1) * kLineWidthStep; }

float lineProfileHalfExtent(int row) { return lineProfileWidth(row) / 2 + kLineFringe; }

void bakeLineProfiles(uint8_t* rgba, int stride) {
  for (int row = 0; row < kLineRows; ++row) {
    const float w = lineProfileWidth(row), e = lineProfileHalfExtent(row);
    uint8_t* out = rgba + size_t(row) * size_t(stride);
    for (int i = 0; i < kLineRowTexels; ++i) {
      // Dividing by one less than the texel count puts the first and last texel centres exactly on
      // -e and e; a 1 px line runs from -1.5 to 1.5.
      const float d = -e + 2 * e * float(i) / float(kLineRowTexels - 1);
      out[i * 4 + 0] = out[i * 4 + 1] = out[i * 4 + 2] = 255;
      out[i * 4 + 3] = uint8_t(std::lround(lineCoverage(d, w) * 255));
    }
  }
}

float outlinedLineHalfExtent(int row) { return lineProfileWidth(row) / 2 + kRimWidth + kLineFringe; }

void outlinedLineTexel(float d, float width, float lineAlpha, float rimAlpha, float& share, float& opacity) {
  const float line = lineAlpha * lineCoverage(d, width), rim = rimAlpha * lineCoverage(d, width + 2 * kRimWidth);
  // Opacity of the line laid over the rim: 0.5 over 0.5 leaves 0.25 of the background, so opacity
  // is 0.75 and the line's share 0.5 / 0.75, about 0.67.
  opacity = 1 - (1 - line) * (1 - rim);
  // A fully clear texel has no share to divide out, and the min keeps rounding error from pushing
  // the share past 1 and overflowing the byte.
  share = opacity > 0 ? std::min(line / opacity, 1.0f) : 0;
}

void bakeOutlinedLineProfiles(uint8_t* rgba, int stride, float lineAlpha, float rimAlpha) {
  for (int row = 0; row < kLineRows; ++row) {
    const float w = lineProfileWidth(row), e = outlinedLineHalfExtent(row);
    uint8_t* out = rgba + size_t(row) * size_t(stride);
    for (int i = 0; i < kLineRowTexels; ++i) {
      float share = 0, opacity = 0;
      outlinedLineTexel(-e + 2 * e * float(i) / float(kLineRowTexels - 1), w, lineAlpha, rimAlpha, share, opacity);
      out[i * 4 + 0] = out[i * 4 + 1] = out[i * 4 + 2] = uint8_t(std::lround(share * 255));
      out[i * 4 + 3] = uint8_t(std::lround(opacity * 255));
    }
  }
}

int outlinedLineSet(uint8_t lineAlpha, uint8_t rimAlpha) {
  // The sets differ in line opacity only, so one rim alpha can match.
  if (rimAlpha != kRimAlpha) return -1;
  for (int i = 0; i < kOutlinedLineSets; ++i)
    if (kOutlinedLineAlphas[i] == lineAlpha) return i;
  return -1;
}

float discCoverage(float x, float y, float r) {
  return std::clamp(r + 0.5f - std::sqrt(x * x + y * y), 0.0f, 1.0f);
}

int dotSprite(float r) {
  if (!(r > 0) || r > kMaxSpriteDotRadius) return -1;
  if (r <= kMaxSmallDotRadius + kDotRadiusStep / 2)
    return std::clamp(int(std::lround(r / kDotRadiusStep)) - 1, 0, kSmallDots - 1);
  // The sprite nearest in scale, the biggest small dot included.
  int best = kSmallDots - 1;
  // Comparing logarithms measures the scaling rather than the px difference: 19.3 takes the 23
  // disc (factor 1.19) over the 16 one (1.21), though 16 is closer in px.
  for (int i = kSmallDots; i < kDotSprites; ++i)
    if (std::abs(std::log(r / dotSpriteRadius(i))) < std::abs(std::log(r / dotSpriteRadius(best)))) best = i;
  return best;
}

float dotSpriteRadius(int sprite) {
  return sprite < kSmallDots ? float(sprite + 1) * kDotRadiusStep : kDiscRadii[sprite - kSmallDots];
}

// The soft edge ends at r + 0.5, inside the extra texel added per side. The size is even, so the
// centre lies on a texel corner: r = 1.5 gives 2 * (2 + 1) = 6.
int dotSpriteSize(int sprite) { return 2 * (int(std::ceil(dotSpriteRadius(sprite))) + 1); }

void bakeDot(int sprite, uint8_t* rgba, int stride) {
  const int n = dotSpriteSize(sprite);
  const float r = dotSpriteRadius(sprite), c = float(n) / 2;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      uint8_t* t = rgba + size_t(y) * size_t(stride) + size_t(x) * 4;
      t[0] = t[1] = t[2] = 255;
      t[3] = uint8_t(std::lround(discCoverage(float(x) + 0.5f - c, float(y) + 0.5f - c, r) * 255));
    }
}

}  // namespace ab
