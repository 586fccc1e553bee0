#include "engine/ui/glyph_outline.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ab {

void bakeGlyphOutline(const uint8_t* coverage, int w, int h, int srcStride, uint8_t* rgba, int dstStride,
                      float radius, int margin) {
  const int ow = w + 2 * margin, oh = h + 2 * margin;
  // Rim coverage: `radius` px beyond the glyph's edge, which lies about (coverage − 0.5) px past
  // the centre of a texel on it, fading over one px so the rim is as smooth as the glyph.
  const int reach = std::min(margin, int(std::ceil(radius + 1.0f)));
  const int side = 2 * reach + 1;
  std::vector<float> dist(size_t(side) * side);
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) dist[size_t(dy + reach) * side + dx + reach] = std::sqrt(float(dx * dx + dy * dy));
  std::vector<float> rim(size_t(ow) * oh, 0.0f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float b = coverage[y * srcStride + x] / 255.0f;
      if (b <= 0) continue;
      for (int dy = -reach; dy <= reach; ++dy) {
        float* row = &rim[size_t(y + margin + dy) * ow + x + margin];
        const float* dr = &dist[size_t(dy + reach) * side + reach];
        for (int dx = -reach; dx <= reach; ++dx) row[dx] = std::max(row[dx], std::clamp(radius + b - dr[dx], 0.0f, 1.0f));
      }
    }
  for (int y = 0; y < oh; ++y) {
    uint8_t* out = rgba + size_t(y) * dstStride;
    for (int x = 0; x < ow; ++x, out += 4) {
      const int sx = x - margin, sy = y - margin;
      const float b = sx >= 0 && sy >= 0 && sx < w && sy < h ? coverage[sy * srcStride + sx] / 255.0f : 0.0f;
      const float a = std::max(b, rim[size_t(y) * ow + x]);
      const auto body = uint8_t(a > 0 ? std::lround(255.0f * b / a) : 0);
      out[0] = out[1] = out[2] = body;
      out[3] = uint8_t(std::lround(255.0f * a));
    }
  }
}

}  // namespace ab
