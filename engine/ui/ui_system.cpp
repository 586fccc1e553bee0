/*
 * Keeps one frame's interface state: beginUiFrame() advances Input and then hands it to the
 * UiSystem, which empties the draw list and starts the GUI on it.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"

namespace ab {

UiSystem::UiSystem() = default;

void UiSystem::beginFrame(const Input* input) {
  input_ = input;
  draw_.clear();
  draw_.setLayer(DrawLayer::Overlay);
  gui_.beginFrame(input, *this);
}

void UiSystem::setScreenSize(Vec2 px) { screenSize_ = {std::max(px.x, 1.0f), std::max(px.y, 1.0f)}; }

// The floor of 1 keeps scaleFactor() from dividing by zero; a screen 720 px high against a
// reference of 1080 gives 0.667.
void UiSystem::setReferenceResolution(Vec2 px) { reference_ = {std::max(px.x, 1.0f), std::max(px.y, 1.0f)}; }

// An estimate until a TextMeasure is set, so the same text can change size afterwards.
Vec2 UiSystem::measureText(std::string_view utf8, float fontSize, bool monospaceDigits) const {
  return measure_ ? measure_(utf8, fontSize, monospaceDigits) : estimateTextSize(utf8, fontSize, monospaceDigits);
}

UiSystem* UiSystem::of(const Engine& engine) { return engine.service<UiSystem>(); }

const UiSystem& UiSystem::fallback() {
  static const UiSystem headless;
  return headless;
}

void beginUiFrame(Engine& engine) {
  Input* input = engine.service<Input>();
  if (input) input->newFrame();
  if (UiSystem* ui = engine.service<UiSystem>()) ui->beginFrame(input);
}

}  // namespace ab
