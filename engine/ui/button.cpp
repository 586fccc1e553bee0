/*
 * Pointer clicks and calls from code both go through click(), so neither can fire onClick while
 * the button is disabled or inactive.
 */
#include "engine/ui/button.hpp"

#include "engine/ui/widget_draw.hpp"

namespace ab {

void Button::click() {
  if (interactable && isActiveAndEnabled()) onClick.invoke(std::string{});
}

void Button::pointer(const PointerEvent& e) {
  if (e.kind == PointerEventKind::Click) click();
}

void Button::draw(DrawList& list, const UiSystem& ui) const {
  const ResolvedRect r = rect().resolve();
  const UiAffine m = r.toScreen;
  // In order of precedence: disabled beats pressed, and pressed beats hovered.
  const Color c = !interactable ? disabledColor : pressed() ? pressedColor : hovered() ? highlightedColor : normalColor;
  fillQuad(list, screenQuad(m, r.min, r.max), c);
  drawTextInBox(list, ui, m, r.min, r.max, caption, captionStyle);
}

}  // namespace ab
