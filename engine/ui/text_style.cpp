/*
 * Turns an alignment into fractions of the free space round a text and places the text's box by
 * them.
 */
#include "engine/ui/text_style.hpp"

namespace ab {

Vec2 alignFactor(TextAlign a) {
  // Relies on the enum's row order: MiddleRight is 5, so x is 1 and y is 0.5.
  const int i = static_cast<int>(a);
  const float x = (i % 3) * 0.5f;
  const float y = 1.0f - (i / 3) * 0.5f;  // Upper rows sit at the top
  return {x, y};
}

Vec2 alignedTextOrigin(Vec2 min, Vec2 max, Vec2 textSize, TextAlign a) {
  const Vec2 f = alignFactor(a);
  return {min.x + (max.x - min.x - textSize.x) * f.x, min.y + (max.y - min.y - textSize.y) * f.y};
}

}  // namespace ab
