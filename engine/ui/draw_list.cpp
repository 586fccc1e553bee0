/*
 * Turns each drawing call into one DrawCommand at the end of a single list, so the order of calls
 * is kept. Callers set the layer first; push() stamps it on the new command, and it stays in force
 * until the next setLayer(), even across clear(). The shape methods then fill in the fields their
 * kind needs and leave the rest at the defaults.
 */
#include "engine/ui/draw_list.hpp"

namespace ab {

// The pointers refer into commands_, so they dangle once another command is pushed or the list is
// cleared.
std::vector<const DrawCommand*> DrawList::inLayer(DrawLayer layer) const {
  std::vector<const DrawCommand*> out;
  for (const DrawCommand& c : commands_)
    if (c.layer == layer) out.push_back(&c);
  return out;
}

std::vector<const DrawCommand*> DrawList::withText(std::string_view text) const {
  std::vector<const DrawCommand*> out;
  for (const DrawCommand& c : commands_)
    if (c.kind == DrawCommand::Kind::Text && c.text == text) out.push_back(&c);
  return out;
}

// The returned reference holds only until the next push, which may reallocate the vector; callers
// fill it in at once.
DrawCommand& DrawList::push(DrawCommand::Kind kind, Color c) {
  DrawCommand& cmd = commands_.emplace_back();
  cmd.kind = kind;
  cmd.layer = layer_;
  cmd.color = c;
  return cmd;
}

void DrawList::line(Vec2 a, Vec2 b, Color c, float thickness, Color rim) {
  DrawCommand& d = push(DrawCommand::Kind::Line, c);
  d.a = a;
  d.b = b;
  d.thickness = thickness;
  d.rim = rim;
}

void DrawList::rect(Vec2 min, Vec2 max, Color c, float thickness, float rotationDeg, Color rim) {
  DrawCommand& d = push(DrawCommand::Kind::Rect, c);
  d.a = min;
  d.b = max;
  d.thickness = thickness;
  d.rotation = rotationDeg;
  d.rim = rim;
}

void DrawList::rectFilled(Vec2 min, Vec2 max, Color c, float rotationDeg) {
  DrawCommand& d = push(DrawCommand::Kind::RectFilled, c);
  d.a = min;
  d.b = max;
  d.rotation = rotationDeg;
}

void DrawList::circle(Vec2 centre, float radius, Color c, float thickness, Color rim) {
  DrawCommand& d = push(DrawCommand::Kind::Circle, c);
  d.a = centre;
  d.radius = radius;
  d.thickness = thickness;
  d.rim = rim;
}

void DrawList::circleFilled(Vec2 centre, float radius, Color c) {
  DrawCommand& d = push(DrawCommand::Kind::CircleFilled, c);
  d.a = centre;
  d.radius = radius;
}

void DrawList::polygon(std::vector<Vec2> points, Color c) {
  // Fewer than three points enclose no area, so no command is recorded.
  if (points.size() < 3) return;
  push(DrawCommand::Kind::Polygon, c).points = std::move(points);
}

void DrawList::text(Vec2 pos, std::string text, const TextStyle& style, Vec2 size) {
  if (text.empty()) return;
  DrawCommand& d = push(DrawCommand::Kind::Text, style.color);
  d.a = pos;
  d.b = size;
  d.text = std::move(text);
  d.style = style;
}

void DrawList::image(const std::array<Vec2, 4>& corners, uint64_t texture, Color tint, Vec2 uvMin, Vec2 uvMax) {
  DrawCommand& d = push(DrawCommand::Kind::Image, tint);
  d.points.assign(corners.begin(), corners.end());
  // Opposite corners, so that for an unrotated quad a and b read as min and max, as they do for
  // rects.
  d.a = corners[0];
  d.b = corners[2];
  d.texture = texture;
  d.uvMin = uvMin;
  d.uvMax = uvMax;
}

}  // namespace ab
