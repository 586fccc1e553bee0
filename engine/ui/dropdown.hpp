#pragma once
// A caption showing the selected option; a click opens the list below it, a click on an option
// selects it and invokes onValueChanged with its index (int).
#include <string>
#include <vector>

#include "engine/ui/text_style.hpp"
#include "engine/ui/ui_event.hpp"
#include "engine/ui/widget.hpp"

namespace ab {

class ContentRegistry;

class Dropdown : public Widget {
 public:
  UiEvent onValueChanged;
  std::vector<std::string> options;
  TextStyle captionStyle{24, {1, 1, 1, 1}, TextAlign::MiddleLeft};
  Color boxColor{0.15f, 0.16f, 0.18f, 0.9f};
  Color listColor{0.1f, 0.11f, 0.12f, 0.95f};
  Color highlightColor{0.3f, 0.65f, 1.0f, 0.6f};

  int value() const { return value_; }
  void setValue(int index);  // clamped to the options; notifies when it changes
  void setValueWithoutNotify(int index);
  // Re-reads the caption from options[value] (after the options changed).
  void refreshShownValue();
  const std::string& captionText() const { return caption_; }

  bool expanded() const { return expanded_; }
  void show();
  void hide();
  // Option i's rectangle in screen px while expanded (below the caption, one caption high each).
  void optionBounds(int i, Vec2& min, Vec2& max) const;

  void draw(DrawList& list, const UiSystem& ui) const override;
  void pointer(const PointerEvent& e) override;
  bool handlesPointer() const override { return true; }
  void focusLost() override { hide(); }
  bool wantsFocus() const override { return true; }
  void drawPopup(DrawList& list, const UiSystem& ui) const override;
  bool popupContains(Vec2 px) const override { return optionAt(px) >= 0; }

 protected:
  void start() override { refreshShownValue(); }

 private:
  friend void registerUiContent(ContentRegistry& r);
  int optionAt(Vec2 px) const;
  int value_ = 0;
  bool expanded_ = false;
  std::string caption_;
};

}  // namespace ab
