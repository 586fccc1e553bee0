/*
 * Measures a label's text without wrapping and draws it into its resolved rectangle. Drawing uses
 * the UiSystem it is handed, while the preferred sizes look one up through the component's engine.
 */
#include "engine/ui/text.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget_draw.hpp"

namespace ab {
namespace {
// Falls back to a shared UiSystem when the engine has none, so the preferred sizes can still be
// asked for.
const UiSystem& uiOf(const Component& c) {
  const UiSystem* u = UiSystem::of(c.engine());
  return u ? *u : UiSystem::fallback();
}
}  // namespace

float Text::preferredWidth() const { return uiOf(*this).measureText(text, style.fontSize, style.monospaceDigits).x; }
float Text::preferredHeight() const { return uiOf(*this).measureText(text, style.fontSize, style.monospaceDigits).y; }

void Text::draw(DrawList& list, const UiSystem& ui) const {
  const ResolvedRect r = rect().resolve();
  drawTextInBox(list, ui, r.toScreen, r.min, r.max, text, style);
}

}  // namespace ab
