/*
 * Flips a bool on a click and draws it as a box with a smaller filled square while on.
 */
#include "engine/ui/toggle.hpp"

#include <algorithm>

#include "engine/ui/widget_draw.hpp"

namespace ab {

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  // Stored before the event, so a listener that calls isOn() sees the new state.
  isOn_ = on;
  onValueChanged.invoke(isOn_);
}

void Toggle::pointer(const PointerEvent& e) {
  if (e.kind == PointerEventKind::Click && interactable) setIsOn(!isOn_);
}

void Toggle::draw(DrawList& list, const UiSystem&) const {
  const ResolvedRect r = rect().resolve();
  const UiAffine m = r.toScreen;
  const Vec2 lo = r.min, hi = r.max;
  fillQuad(list, screenQuad(m, lo, hi), boxColor);
  if (!isOn_) return;
  // A fifth off each side: a 100 px box gets a 60 px mark.
  const Vec2 inset = (hi - lo) * 0.2f;
  fillQuad(list, screenQuad(m, lo + inset, hi - inset), checkColor);
}

}  // namespace ab
