/*
 * Controls are drawn and answered in the same call, from a pointer state that beginFrame() samples
 * once a frame. Each control takes its number from the order of calls, and activeId_ and focusId_
 * remember numbers between frames, so a panel must make the same calls in the same order or a
 * press or focus lands on another control. Zero means no control, as numbering starts at 1. Each
 * public control call also leaves a GuiCall record.
 */
#include "engine/ui/gui.hpp"

#include <algorithm>

#include "engine/input/input.hpp"
#include "engine/ui/text_metrics.hpp"
#include "engine/ui/ui_system.hpp"

namespace ab {
namespace {

constexpr float kSliderThumb = 10;  // px
constexpr float kFieldPadding = 4;  // px

}  // namespace

void Gui::beginFrame(const Input* input, UiSystem& ui) {
  // A control stays active from the press until the frame after the release.
  if (!pointer_.held) activeId_ = 0;
  input_ = input;
  ui_ = &ui;
  screenSize_ = ui.screenSize();
  calls_.clear();
  callIndex_ = 0;
  pointerOver_ = false;
  pointer_ = {};
  if (!input) return;
  // The mouse, or the first touch when the mouse is idle (touch screens).
  Vec2 p = input->mousePosition();
  pointer_.down = input->getMouseButtonDown(0);
  pointer_.held = input->getMouseButton(0);
  pointer_.up = input->getMouseButtonUp(0);
  if (!pointer_.down && !pointer_.held && !pointer_.up && input->touchCount() > 0) {
    const Touch t = input->touch(0);
    p = t.position;
    pointer_.down = t.phase == TouchPhase::Began;
    pointer_.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    pointer_.held = !pointer_.up;
  }
  if (input->cursorLocked()) pointer_ = {};  // a hidden cursor clicks nothing
  // Input positions have y up: on a 720 px screen y = 700 becomes 20 from the top.
  pointer_.pos = {p.x, screenSize_.y - p.y};
}

// Must run before a control tests activeId_, so that a press and release within one frame still
// count as a click. Where controls overlap, the last one called keeps the press.
void Gui::press(int id, const GuiRect& r) {
  if (over(r)) pointerOver_ = true;
  if (pointer_.down && over(r)) activeId_ = id;
}

void Gui::drawRect(const GuiRect& r, Color c) {
  if (!ui_) return;
  DrawList& d = ui_->drawList();
  d.setLayer(DrawLayer::Gui);
  // A rect at y = 10, 30 high, on a 720 px screen spans 680 to 710 in the list's y-up space.
  d.rectFilled({r.x, screenSize_.y - r.y - r.height}, {r.x + r.width, screenSize_.y - r.y}, c);
}

void Gui::drawText(const GuiRect& r, std::string_view text, const TextStyle& s) {
  if (!ui_ || text.empty()) return;
  const Vec2 size = ui_->measureText(text, s.fontSize, s.monospaceDigits);
  const Vec2 min{r.x, screenSize_.y - r.y - r.height}, max{r.x + r.width, screenSize_.y - r.y};
  DrawList& d = ui_->drawList();
  d.setLayer(DrawLayer::Gui);
  d.text(alignedTextOrigin(min, max, size, s.align), std::string(text), s, size);
}

void Gui::label(const GuiRect& r, std::string_view text, const TextStyle* style) {
  // A label takes no input but still uses up a number, so adding or dropping one shifts the
  // controls after it.
  nextId();
  drawText(r, text, style ? *style : labelStyle);
  calls_.push_back({GuiCall::Kind::Label, r, std::string(text)});
}

bool Gui::button(const GuiRect& r, std::string_view text, const TextStyle* style) {
  const int id = nextId();
  press(id, r);
  // activeId_ still holds the pressed control in the frame of the release, so a press that began
  // elsewhere and ends here is no click.
  const bool clicked = pointer_.up && activeId_ == id && over(r);
  drawRect(r, activeId_ == id || over(r) ? buttonHotColor : buttonColor);
  drawText(r, text, style ? *style : buttonStyle);
  calls_.push_back({GuiCall::Kind::Button, r, std::string(text), 0, clicked});
  return clicked;
}

void Gui::box(const GuiRect& r, std::string_view text, const TextStyle* style) {
  nextId();
  if (over(r)) pointerOver_ = true;
  drawRect(r, panelColor);
  drawText(r, text, style ? *style : boxStyle);
  calls_.push_back({GuiCall::Kind::Box, r, std::string(text)});
}

float Gui::horizontalSlider(const GuiRect& r, float value, float leftValue, float rightValue) {
  const int id = nextId();
  press(id, r);
  // std::clamp needs ordered bounds, while leftValue may be the larger one on a reversed slider.
  const float lo = std::min(leftValue, rightValue), hi = std::max(leftValue, rightValue);
  if (activeId_ == id && (pointer_.held || pointer_.down) && r.width > kSliderThumb) {
    // The thumb's centre follows the pointer: with x = 100 and width 210, a pointer at 155 gives
    // 50 / 200 = 0.25, so a slider from 0 to 8 returns 2.
    const float f = std::clamp((pointer_.pos.x - r.x - kSliderThumb * 0.5f) / (r.width - kSliderThumb), 0.0f, 1.0f);
    value = leftValue + (rightValue - leftValue) * f;
  }
  value = std::clamp(value, lo, hi);
  const float f = rightValue != leftValue ? (value - leftValue) / (rightValue - leftValue) : 0;
  const float trackH = std::max(2.0f, r.height * 0.25f);
  drawRect({r.x, r.y + (r.height - trackH) * 0.5f, r.width, trackH}, buttonColor);
  drawRect({r.x + f * (r.width - kSliderThumb), r.y, kSliderThumb, r.height}, buttonHotColor);
  calls_.push_back({GuiCall::Kind::HorizontalSlider, r, {}, value});
  return value;
}

std::string Gui::textField(const GuiRect& r, std::string_view text, int maxLength, const TextStyle* style) {
  const int id = nextId();
  press(id, r);
  if (pointer_.down) {
    if (over(r)) focusId_ = id;
    else if (focusId_ == id) focusId_ = 0;
  }
  std::string out(text);
  if (focusId_ == id && input_) {
    for (size_t i = 0; i < input_->textTyped().size();) {
      const size_t start = i;
      nextCodepoint(input_->textTyped(), i);
      // The limit counts codepoints, not bytes, and a negative one means no limit; typing beyond
      // it is dropped.
      if (maxLength >= 0 && codepointCount(out) >= maxLength) break;
      out.append(input_->textTyped(), start, i - start);
    }
    if (input_->getKeyDown(Key::Backspace)) popCodepoint(out);
    if (input_->getKeyDown(Key::Return) || input_->getKeyDown(Key::Escape)) focusId_ = 0;
  }
  drawRect(r, fieldColor);
  TextStyle s = style ? *style : labelStyle;
  s.align = TextAlign::MiddleLeft;
  drawText({r.x + kFieldPadding, r.y, r.width - 2 * kFieldPadding, r.height}, out, s);
  calls_.push_back({GuiCall::Kind::TextField, r, out});
  return out;
}

}  // namespace ab
