/*
 * Maps layout boxes through a UiAffine to screen quads and places text upright in the bounds of
 * such a quad.
 */
#include "engine/ui/widget_draw.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_system.hpp"

namespace ab {

std::array<Vec2, 4> screenQuad(const UiAffine& m, Vec2 lo, Vec2 hi) {
  return {m.apply(lo), m.apply({hi.x, lo.y}), m.apply(hi), m.apply({lo.x, hi.y})};
}

void fillQuad(DrawList& list, const std::array<Vec2, 4>& q, Color c) {
  list.polygon({q.begin(), q.end()}, c);
}

// The length of the transformed x unit vector, so rotation does not change it: m00 = 0 with m10 =
// 2 still gives 2.
float unitScale(const UiAffine& m) { return std::sqrt(m.m00 * m.m00 + m.m10 * m.m10); }

void drawTextInBox(DrawList& list, const UiSystem& ui, const UiAffine& m, Vec2 lo, Vec2 hi,
                   std::string_view text, const TextStyle& style) {
  if (text.empty()) return;
  // Text stays upright: it goes into the screen bounds of the box.
  const auto q = screenQuad(m, lo, hi);
  // A 100×20 box turned by 90° gives 20×100 bounds, with the text still running horizontally.
  Vec2 min = q[0], max = q[0];
  for (const Vec2& p : q) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  TextStyle s = style;
  s.fontSize = style.fontSize * unitScale(m);
  // Measured at the scaled size, because the bounds are in screen px.
  const Vec2 size = ui.measureText(text, s.fontSize, s.monospaceDigits);
  list.text(alignedTextOrigin(min, max, size, s.align), std::string(text), s, size);
}

}  // namespace ab
