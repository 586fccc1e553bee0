#pragma once
// HUD markers, lines, rectangles, circles and text straight in screen pixels, origin at the
// bottom-left (y up) like a camera's world-to-screen point. Drawn under the widgets.
#include <string>

#include "engine/ui/draw_list.hpp"

namespace ab {

class UiSystem;

class Overlay {
 public:
  explicit Overlay(UiSystem& ui) : ui_(ui) {}

  // `rim`: an outline kStrokeRimWidth wider on each side, drawn under the stroke.
  void line(Vec2 a, Vec2 b, Color c, float thickness = 1, Color rim = kNoRim);
  void rect(Vec2 min, Vec2 max, Color c, float thickness = 1, Color rim = kNoRim);
  void rectFilled(Vec2 min, Vec2 max, Color c);
  void circle(Vec2 centre, float radius, Color c, float thickness = 1, Color rim = kNoRim);
  void circleFilled(Vec2 centre, float radius, Color c);
  // A square box of `size` px centred on `centre` (target boxes).
  void marker(Vec2 centre, float size, Color c, float thickness = 1);
  // `anchor` is where the style's alignment puts the text (e.g. MiddleCenter: its centre).
  void text(Vec2 anchor, std::string text, const TextStyle& style);

 private:
  DrawList& list();
  UiSystem& ui_;
};

}  // namespace ab
