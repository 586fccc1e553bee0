/*
 * Keeps the selected index, the caption and the open state in step. A click on the closed box
 * opens the list; the next click picks the option under it, if there is one, and closes the list
 * either way. Option rows hang below the box in its local space, and optionBounds(), optionAt()
 * and drawPopup() each work out that layout, so a change to one must be made in all three.
 */
#include "engine/ui/dropdown.hpp"

#include <algorithm>

#include "engine/ui/widget_draw.hpp"

namespace ab {
namespace {
constexpr float kCaptionPadding = 8;  // units
}

void Dropdown::setValueWithoutNotify(int index) {
  value_ = options.empty() ? 0 : std::clamp(index, 0, int(options.size()) - 1);
  refreshShownValue();
}

void Dropdown::setValue(int index) {
  const int before = value_;
  setValueWithoutNotify(index);
  // Compared after clamping: with three options and index 2 selected, setValue(9) ends at 2 and
  // notifies nobody.
  if (value_ != before) onValueChanged.invoke(value_);
}

void Dropdown::refreshShownValue() {
  caption_ = value_ >= 0 && value_ < int(options.size()) ? options[value_] : std::string{};
}

void Dropdown::show() {
  if (interactable && !options.empty()) expanded_ = true;
}

void Dropdown::hide() { expanded_ = false; }

void Dropdown::optionBounds(int i, Vec2& min, Vec2& max) const {
  const ResolvedRect r = rect().resolve();
  const Vec2 lo = r.min, hi = r.max;
  const float h = hi.y - lo.y;
  const auto q = screenQuad(r.toScreen, {lo.x, lo.y - (i + 1) * h}, {hi.x, lo.y - i * h});
  // The box may be rotated on screen, so grow an axis-aligned bound around all four corners.
  min = max = q[0];
  for (const Vec2& p : q) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
}

int Dropdown::optionAt(Vec2 px) const {
  if (!expanded_) return -1;
  const ResolvedRect r = rect().resolve();
  const Vec2 l = r.toScreen.inverse().apply(px);
  const Vec2 lo = r.min, hi = r.max;
  const float h = hi.y - lo.y;
  if (h <= 0 || l.x < lo.x || l.x > hi.x || l.y >= lo.y) return -1;
  // With the box's bottom at 100 and a height of 30, y = 65 gives 35 / 30, so row 1, which spans
  // 40 to 70.
  const int i = int((lo.y - l.y) / h);
  return i < int(options.size()) ? i : -1;
}

void Dropdown::pointer(const PointerEvent& e) {
  if (e.kind != PointerEventKind::Click || !interactable) return;
  if (!expanded_) {
    show();
    return;
  }
  // Looked up before hide(), because optionAt() returns -1 once the list is closed.
  const int i = optionAt(e.position);
  hide();
  if (i >= 0) setValue(i);
}

void Dropdown::draw(DrawList& list, const UiSystem& ui) const {
  const ResolvedRect r = rect().resolve();
  const UiAffine m = r.toScreen;
  const Vec2 lo = r.min, hi = r.max;
  fillQuad(list, screenQuad(m, lo, hi), boxColor);
  drawTextInBox(list, ui, m, {lo.x + kCaptionPadding, lo.y}, {hi.x - kCaptionPadding, hi.y}, caption_, captionStyle);
}

void Dropdown::drawPopup(DrawList& list, const UiSystem& ui) const {
  if (!expanded_) return;
  const ResolvedRect r = rect().resolve();
  const UiAffine m = r.toScreen;
  const Vec2 lo = r.min, hi = r.max;
  const float h = hi.y - lo.y;
  for (int i = 0; i < int(options.size()); ++i) {
    const Vec2 a{lo.x, lo.y - (i + 1) * h}, b{hi.x, lo.y - i * h};
    fillQuad(list, screenQuad(m, a, b), i == value_ ? highlightColor : listColor);
    drawTextInBox(list, ui, m, {a.x + kCaptionPadding, a.y}, {b.x - kCaptionPadding, b.y}, options[i], captionStyle);
  }
}

}  // namespace ab
