#pragma once
// The interface's primitives of one frame, in screen pixels with the origin at the bottom-left
// (y up). Headless, this list is the output that tests read; with a renderer it is drawn
// through Dear ImGui in order: overlay, then widgets, then the immediate-mode GUI.
#include <array>
#include <cstdint>
#include <string_view>
#include <string>
#include <vector>

#include "engine/math/vec.hpp"
#include "engine/ui/text_style.hpp"

namespace ab {

enum class DrawLayer : uint8_t { Overlay, Widgets, Gui };

// A stroke's rim (its outline) is this much wider than the stroke on each side, drawn under it.
inline constexpr float kStrokeRimWidth = 1.0f;  // px
inline constexpr Color kNoRim{0, 0, 0, 0};

struct DrawCommand {
  enum class Kind : uint8_t { Line, Rect, RectFilled, Circle, CircleFilled, Polygon, Text, Image };
  Kind kind = Kind::Line;
  DrawLayer layer = DrawLayer::Overlay;
  Color color;
  float thickness = 1;       // px, outlines and lines
  Color rim = kNoRim;        // lines, rects, circles: drawn kStrokeRimWidth wider under the stroke
  Vec2 a, b;                 // line ends; rect min/max; circle centre in a; text: bottom-left in a, size in b
  float radius = 0;          // circles
  float rotation = 0;        // degrees counter-clockwise about the rect centre (rects, images)
  std::vector<Vec2> points;  // convex filled polygon; image: its 4 corners counter-clockwise from bottom-left
  std::string text;
  TextStyle style;           // text: fontSize in screen px here
  uint64_t texture = 0;      // image: renderer texture id (0 = plain colour)
  Vec2 uvMin{0, 0}, uvMax{1, 1};
};

class DrawList {
 public:
  void clear() { commands_.clear(); }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  std::vector<const DrawCommand*> inLayer(DrawLayer layer) const;
  // Commands whose text equals `text` (tests look for labels).
  std::vector<const DrawCommand*> withText(std::string_view text) const;

  void setLayer(DrawLayer layer) { layer_ = layer; }
  DrawLayer layer() const { return layer_; }

  void line(Vec2 a, Vec2 b, Color c, float thickness = 1, Color rim = kNoRim);
  void rect(Vec2 min, Vec2 max, Color c, float thickness = 1, float rotationDeg = 0, Color rim = kNoRim);
  void rectFilled(Vec2 min, Vec2 max, Color c, float rotationDeg = 0);
  void circle(Vec2 centre, float radius, Color c, float thickness = 1, Color rim = kNoRim);
  void circleFilled(Vec2 centre, float radius, Color c);
  void polygon(std::vector<Vec2> points, Color c);
  // `pos` is the bottom-left of the text's box, `size` its measured size (px).
  void text(Vec2 pos, std::string text, const TextStyle& style, Vec2 size = {});
  // A texture over a quad given by its corners, counter-clockwise from the bottom-left.
  void image(const std::array<Vec2, 4>& corners, uint64_t texture, Color tint, Vec2 uvMin = {0, 0},
             Vec2 uvMax = {1, 1});

 private:
  DrawCommand& push(DrawCommand::Kind kind, Color c);
  std::vector<DrawCommand> commands_;
  DrawLayer layer_ = DrawLayer::Overlay;
};

}  // namespace ab
