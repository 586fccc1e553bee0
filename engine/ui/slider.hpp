#pragma once
// A horizontal (or vertical) value between minValue and maxValue, set by pressing or dragging
// along it; invokes onValueChanged with the new float.
#include "engine/ui/ui_event.hpp"
#include "engine/ui/widget.hpp"

namespace ab {

class ContentRegistry;

class Slider : public Widget {
 public:
  UiEvent onValueChanged;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool vertical = false;  // bottom to top instead of left to right
  Color trackColor{0.15f, 0.16f, 0.18f, 0.9f};
  Color fillColor{0.3f, 0.65f, 1.0f, 0.9f};
  Color handleColor{0.9f, 0.9f, 0.9f, 1};

  float value() const { return value_; }
  void setValue(float v);  // clamped (and rounded with wholeNumbers); notifies when it changes
  void setValueWithoutNotify(float v);
  float normalizedValue() const;

  void draw(DrawList& list, const UiSystem& ui) const override;
  void pointer(const PointerEvent& e) override;
  bool handlesPointer() const override { return true; }

 private:
  friend void registerUiContent(ContentRegistry& r);
  float clampValue(float v) const;
  float value_ = 0;
};

}  // namespace ab
