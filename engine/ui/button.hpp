#pragma once
// A clickable rectangle with an optional caption; a click (press and release over it) invokes
// onClick. The usual binding is a handler name plus a fixed argument, e.g. "Button" with "Fire".
#include <string>

#include "engine/ui/text_style.hpp"
#include "engine/ui/ui_event.hpp"
#include "engine/ui/widget.hpp"

namespace ab {

class Button : public Widget {
 public:
  UiEvent onClick;
  std::string caption;  // drawn centred; empty draws none (use a child Text instead)
  TextStyle captionStyle{24, {1, 1, 1, 1}, TextAlign::MiddleCenter};
  Color normalColor{0.22f, 0.24f, 0.27f, 0.85f};
  Color highlightedColor{0.30f, 0.33f, 0.37f, 0.9f};
  Color pressedColor{0.16f, 0.17f, 0.19f, 0.95f};
  Color disabledColor{0.2f, 0.2f, 0.2f, 0.5f};

  // Acts as a click from code (keyboard shortcuts, tests).
  void click();

  void draw(DrawList& list, const UiSystem& ui) const override;
  void pointer(const PointerEvent& e) override;
  bool handlesPointer() const override { return true; }
};

}  // namespace ab
