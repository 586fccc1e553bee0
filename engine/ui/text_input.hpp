#pragma once
// A single-line text field: a click focuses it, typing edits it (Backspace deletes, Return or a
// click elsewhere ends the edit). onValueChanged gets the text after every edit, onEndEdit at the end.
#include <string>

#include "engine/ui/text_style.hpp"
#include "engine/ui/ui_event.hpp"
#include "engine/ui/widget.hpp"

namespace ab {

class ContentRegistry;

class TextInput : public Widget {
 public:
  UiEvent onValueChanged;
  UiEvent onEndEdit;
  std::string placeholder;
  int characterLimit = 0;  // code points; 0 = no limit
  TextStyle textStyle{24, {1, 1, 1, 1}, TextAlign::MiddleLeft};
  Color boxColor{0.08f, 0.08f, 0.09f, 0.9f};

  const std::string& text() const { return text_; }
  void setText(std::string t);  // notifies onValueChanged when it changes
  void setTextWithoutNotify(std::string t) { text_ = std::move(t); }
  bool isFocused() const { return focused_; }

  void draw(DrawList& list, const UiSystem& ui) const override;
  void pointer(const PointerEvent& e) override;
  bool handlesPointer() const override { return true; }
  void focusedFrame(const Input& input) override;
  bool wantsFocus() const override { return true; }
  void focusGained() override { focused_ = true; }
  void focusLost() override;

 private:
  friend void registerUiContent(ContentRegistry& r);
  std::string text_;
  bool focused_ = false;
};

}  // namespace ab
