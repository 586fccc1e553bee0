/*
 * Keeps a value within a range, sets it from the pointer's place along the rectangle and draws
 * track, fill and handle from the same fraction. Pointer input goes through setValue and so
 * notifies; setValueWithoutNotify shares the clamping but stays silent.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/widget_draw.hpp"

namespace ab {
namespace {
constexpr float kHandleWidth = 0.06f;  // of the slider's length
}

// Accepts the limits in either order, since std::clamp needs the lower one first.
float Slider::clampValue(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValueWithoutNotify(float v) { value_ = clampValue(v); }

void Slider::setValue(float v) {
  const float next = clampValue(v);
  // Compared after clamping and rounding, so dragging beyond an end or within one whole number
  // does not notify again.
  if (next == value_) return;
  // Stored before the invoke, so a handler that reads value() sees the new one.
  value_ = next;
  onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
  // Also works for a reversed range: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75. Equal
  // limits give 0 instead of dividing by zero.
  return maxValue != minValue ? std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f) : 0;
}

void Slider::pointer(const PointerEvent& e) {
  if (!interactable) return;
  if (e.kind != PointerEventKind::Down && e.kind != PointerEventKind::Drag) return;
  const ResolvedRect r = rect().resolve();
  // Going back to local units makes the drag follow the slider's own axis when it is rotated.
  const Vec2 l = r.toScreen.inverse().apply(e.position);
  const Vec2 lo = r.min, hi = r.max;
  const float span = vertical ? hi.y - lo.y : hi.x - lo.x;
  if (span <= 0) return;
  const float f = std::clamp(((vertical ? l.y - lo.y : l.x - lo.x)) / span, 0.0f, 1.0f);
  setValue(minValue + (maxValue - minValue) * f);
}

void Slider::draw(DrawList& list, const UiSystem&) const {
  const ResolvedRect r = rect().resolve();
  const UiAffine m = r.toScreen;
  const Vec2 lo = r.min, hi = r.max;
  const float f = normalizedValue();
  fillQuad(list, screenQuad(m, lo, hi), trackColor);
  if (vertical) {
    // The handle is centred on the value, so at either end half of it passes the track: 6 units
    // for a length of 200.
    const float y = lo.y + (hi.y - lo.y) * f, h = (hi.y - lo.y) * kHandleWidth * 0.5f;
    fillQuad(list, screenQuad(m, lo, {hi.x, y}), fillColor);
    fillQuad(list, screenQuad(m, {lo.x, y - h}, {hi.x, y + h}), handleColor);
  } else {
    const float x = lo.x + (hi.x - lo.x) * f, w = (hi.x - lo.x) * kHandleWidth * 0.5f;
    fillQuad(list, screenQuad(m, lo, {x, hi.y}), fillColor);
    fillQuad(list, screenQuad(m, {x - w, lo.y}, {x + w, hi.y}), handleColor);
  }
}

}  // namespace ab
