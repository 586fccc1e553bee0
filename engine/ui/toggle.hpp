#pragma once
// An on/off box; a click flips it and invokes onValueChanged with the new bool.
#include "engine/ui/ui_event.hpp"
#include "engine/ui/widget.hpp"

namespace ab {

class ContentRegistry;

class Toggle : public Widget {
 public:
  UiEvent onValueChanged;
  Color boxColor{0.15f, 0.16f, 0.18f, 0.9f};
  Color checkColor{0.3f, 1.0f, 0.54f, 1};

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);                 // notifies when it changes
  void setIsOnWithoutNotify(bool on) { isOn_ = on; }

  void draw(DrawList& list, const UiSystem& ui) const override;
  void pointer(const PointerEvent& e) override;
  bool handlesPointer() const override { return true; }

 private:
  friend void registerUiContent(ContentRegistry& r);
  bool isOn_ = false;
};

}  // namespace ab
