#pragma once
// Pointer events of this rectangle as named events (touch buttons that act on press and release,
// drag surfaces, the on-screen stick). A binding without a fixed argument receives the PointerEvent.
#include "engine/ui/ui_event.hpp"
#include "engine/ui/widget.hpp"

namespace ab {

class PointerEvents : public Widget {
 public:
  UiEvent onPointerDown;
  UiEvent onPointerUp;
  UiEvent onPointerClick;
  UiEvent onPointerEnter;
  UiEvent onPointerExit;
  UiEvent onBeginDrag;
  UiEvent onDrag;
  UiEvent onEndDrag;
  UiEvent onDrop;

  void pointer(const PointerEvent& e) override;
  bool handlesPointer() const override { return true; }
  void draw(DrawList&, const UiSystem&) const override {}
};

}  // namespace ab
