/*
 * Forwards shapes and text in screen pixels to the UI system's draw list, on the overlay layer. An
 * OverlayScope selects that layer for the length of one call and then restores the previous one,
 * so other users of the shared list find their layer unchanged. marker draws through rect and
 * relies on the scope there.
 */
#include "engine/ui/overlay.hpp"

#include "engine/ui/ui_system.hpp"

namespace ab {
namespace {

// Draws into the overlay layer whatever layer the list was last set to.
struct OverlayScope {
  DrawList& list;
  DrawLayer previous;
  // The old layer must be read before setLayer replaces it, or the destructor would restore
  // Overlay itself.
  explicit OverlayScope(DrawList& l) : list(l), previous(l.layer()) { l.setLayer(DrawLayer::Overlay); }
  ~OverlayScope() { list.setLayer(previous); }
};

}  // namespace

DrawList& Overlay::list() { return ui_.drawList(); }

void Overlay::line(Vec2 a, Vec2 b, Color c, float thickness, Color rim) {
  OverlayScope s(list());
  list().line(a, b, c, thickness, rim);
}
void Overlay::rect(Vec2 min, Vec2 max, Color c, float thickness, Color rim) {
  OverlayScope s(list());
  list().rect(min, max, c, thickness, 0, rim);
}
void Overlay::rectFilled(Vec2 min, Vec2 max, Color c) {
  OverlayScope s(list());
  list().rectFilled(min, max, c);
}
void Overlay::circle(Vec2 centre, float radius, Color c, float thickness, Color rim) {
  OverlayScope s(list());
  list().circle(centre, radius, c, thickness, rim);
}
void Overlay::circleFilled(Vec2 centre, float radius, Color c) {
  OverlayScope s(list());
  list().circleFilled(centre, radius, c);
}
void Overlay::marker(Vec2 centre, float size, Color c, float thickness) {
  const Vec2 h{size * 0.5f, size * 0.5f};
  rect(centre - h, centre + h, c, thickness);
}
void Overlay::text(Vec2 anchor, std::string text, const TextStyle& style) {
  // Measuring has to come before the string is moved into the list below.
  const Vec2 size = ui_.measureText(text, style.fontSize, style.monospaceDigits);
  const Vec2 f = alignFactor(style.align);
  OverlayScope s(list());
  // Shifts from the anchor to the text's corner: an 80 by 20 text anchored at (100, 50) with
  // factors of 0.5 starts at (60, 40).
  list().text({anchor.x - size.x * f.x, anchor.y - size.y * f.y}, std::move(text), style, size);
}

}  // namespace ab
