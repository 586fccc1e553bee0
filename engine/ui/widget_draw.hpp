#pragma once
// Drawing helpers the widgets share: quads and text placed through a RectTransform.
#include <array>
#include <string_view>

#include "engine/ui/draw_list.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ab {

class UiSystem;

// The screen corners of the local box [lo, hi] (units, relative to the pivot), counter-clockwise.
std::array<Vec2, 4> screenQuad(const UiAffine& m, Vec2 lo, Vec2 hi);
void fillQuad(DrawList& list, const std::array<Vec2, 4>& q, Color c);
// Screen px per layout unit along the rectangle's x axis (window scale times the widget's scale).
float unitScale(const UiAffine& m);
// Text in the local box [lo, hi], aligned by the style; the font size is in layout units.
void drawTextInBox(DrawList& list, const UiSystem& ui, const UiAffine& m, Vec2 lo, Vec2 hi,
                   std::string_view text, const TextStyle& style);

}  // namespace ab
