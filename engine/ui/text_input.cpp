/*
 * Edits a line of text from the frame's typed characters while focused, and reports changes and
 * the end of editing through events. focusedFrame builds the new text in a copy and hands it to
 * setText, which notifies only on a difference. Return or Escape asks the WidgetLayer to drop the
 * focus.
 */
#include "engine/ui/text_input.hpp"

#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/text_metrics.hpp"
#include "engine/ui/widget_draw.hpp"
#include "engine/ui/widget_layer.hpp"

namespace ab {

constexpr float kPadding = 8;  // units

void TextInput::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  onValueChanged.invoke(text_);
}

void TextInput::pointer(const PointerEvent&) {}

void TextInput::focusedFrame(const Input& input) {
  if (!interactable) return;
  std::string next = text_;
  const std::string& typed = input.textTyped();
  for (size_t i = 0; i < typed.size();) {
    const size_t start = i;
    nextCodepoint(typed, i);
    // The limit counts codepoints, not bytes, and 0 or less means none. Once it is reached the
    // rest of this frame's typing is dropped.
    if (characterLimit > 0 && codepointCount(next) >= characterLimit) break;
    next.append(typed, start, i - start);
  }
  // Applied after the typed text, so it removes a character typed in the same frame first.
  if (input.getKeyDown(Key::Backspace)) popCodepoint(next);
  setText(std::move(next));
  // The text is already stored here, so whatever reacts to the focus change sees the final edit.
  if (input.getKeyDown(Key::Return) || input.getKeyDown(Key::Escape))
    if (WidgetLayer* layer = scene().findSystem<WidgetLayer>()) layer->setFocus(nullptr);
}

void TextInput::focusLost() {
  // Without this check a repeated call would invoke onEndEdit again for the same edit.
  if (!focused_) return;
  focused_ = false;
  onEndEdit.invoke(text_);
}

void TextInput::draw(DrawList& list, const UiSystem& ui) const {
  const ResolvedRect r = rect().resolve();
  const UiAffine m = r.toScreen;
  const Vec2 lo = r.min, hi = r.max;
  fillQuad(list, screenQuad(m, lo, hi), boxColor);
  const Vec2 a{lo.x + kPadding, lo.y}, b{hi.x - kPadding, hi.y};
  if (text_.empty() && !focused_) {
    // A copy, so that halving the opacity leaves the field's own style alone.
    TextStyle faint = textStyle;
    faint.color.a *= 0.5f;
    drawTextInBox(list, ui, m, a, b, placeholder, faint);
  } else {
    // The caret is added only to the drawn string and never enters text_.
    drawTextInBox(list, ui, m, a, b, focused_ ? text_ + "|" : text_, textStyle);
  }
}

}  // namespace ab
