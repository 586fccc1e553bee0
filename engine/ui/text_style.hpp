#pragma once
// How a piece of interface text looks.
#include <cstdint>

#include "engine/math/vec.hpp"

namespace ab {

enum class TextAlign : uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
  float fontSize = 14;  // px at the reference resolution (widgets) or screen px (GUI, overlay)
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::UpperLeft;
  bool monospaceDigits = false;  // HUD numbers: every digit takes the same advance
  bool outline = false;          // 1 px dark outline, readable over sky and snow
  Color outlineColor{0, 0, 0, 0.8f};
};

// Fraction of the box where the text's own box sits: 0 left/bottom, 0.5 centre, 1 right/top.
Vec2 alignFactor(TextAlign a);
// Bottom-left corner of a text of `textSize` placed in the box [min, max] (bottom-left origin).
Vec2 alignedTextOrigin(Vec2 min, Vec2 max, Vec2 textSize, TextAlign a);

}  // namespace ab
