#pragma once
// The engine-wide interface service: screen size and scaling, this frame's draw list, the
// immediate-mode GUI and the overlay. Register it with engine.setService(UiSystem::create()).
// The application calls beginUiFrame(engine) (below) at the start of every frame.
#include <functional>
#include <memory>

#include "engine/math/vec.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/overlay.hpp"
#include "engine/ui/text_metrics.hpp"

namespace ab {

class Input;
class Engine;

inline constexpr Vec2 kDefaultScreenSize{1280, 720};        // px, headless window
inline constexpr Vec2 kDefaultReferenceResolution{1920, 1080};  // px the layouts are authored for

class UiSystem {
 public:
  static std::shared_ptr<UiSystem> create() { return std::make_shared<UiSystem>(); }
  UiSystem();

  void beginFrame(const Input* input);

  void setScreenSize(Vec2 px);
  Vec2 screenSize() const { return screenSize_; }
  // Widgets scale with the window height against this.
  void setReferenceResolution(Vec2 px);
  Vec2 referenceResolution() const { return reference_; }
  // Screen px per layout unit.
  float scaleFactor() const { return screenSize_.y / reference_.y; }

  DrawList& drawList() { return draw_; }
  const DrawList& drawList() const { return draw_; }
  Gui& gui() { return gui_; }
  Overlay& overlay() { return overlay_; }
  const Input* input() const { return input_; }

  Vec2 measureText(std::string_view utf8, float fontSize, bool monospaceDigits = false) const;
  void setTextMeasure(TextMeasure m) { measure_ = std::move(m); }

  // Texts about to be shown: a renderer puts their letters into its font at once, rather than
  // stalling a frame on each letter the first time it shows. Nothing happens headless.
  using GlyphRequest = std::function<void(std::string_view utf8)>;
  void requireGlyphs(std::string_view utf8) const {
    if (glyphRequest_) glyphRequest_(utf8);
  }
  void setGlyphRequest(GlyphRequest r) { glyphRequest_ = std::move(r); }

  // The service of `engine`, or nullptr.
  static UiSystem* of(const Engine& engine);
  // The screen-size fallback used when no service is registered (headless 1280×720).
  static const UiSystem& fallback();

 private:
  Vec2 screenSize_ = kDefaultScreenSize;
  Vec2 reference_ = kDefaultReferenceResolution;
  DrawList draw_;
  Gui gui_;
  Overlay overlay_{*this};
  const Input* input_ = nullptr;
  TextMeasure measure_;
  GlyphRequest glyphRequest_;
};

// The start of an interface frame, for FrameHooks::beginFrame: Input::newFrame() on the Input
// service, then beginFrame() on the UiSystem service (each skipped when not registered).
// The windowed loop pumps its events into Input before calling this.
void beginUiFrame(Engine& engine);

}  // namespace ab
