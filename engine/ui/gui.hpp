#pragma once
// Immediate-mode GUI for panels drawn in the GUI pass (Component::onGUI). Rects are in screen
// pixels with the origin at the TOP-left, y down, as panels are laid out; the draw list stores
// them converted to its bottom-left convention. Calls answer from this frame's input: a button
// returns true in the frame the pointer is released over it after being pressed over it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.hpp"
#include "engine/ui/text_style.hpp"

namespace ab {

class Input;
class DrawList;
class UiSystem;

struct GuiRect {
  float x = 0, y = 0, width = 0, height = 0;  // px, top-left origin
  bool contains(Vec2 topLeftPoint) const {
    return topLeftPoint.x >= x && topLeftPoint.x < x + width && topLeftPoint.y >= y && topLeftPoint.y < y + height;
  }
};

// What a call drew, for tests and for the renderer's debugging.
struct GuiCall {
  enum class Kind : uint8_t { Label, Button, Box, HorizontalSlider, TextField };
  Kind kind;
  GuiRect rect;
  std::string text;
  float value = 0;        // slider value after the call
  bool result = false;    // button: clicked
};

class Gui {
 public:
  // Styles the calls use when given none.
  TextStyle labelStyle{14, {1, 1, 1, 1}, TextAlign::UpperLeft};
  TextStyle buttonStyle{14, {1, 1, 1, 1}, TextAlign::MiddleCenter};
  TextStyle boxStyle{14, {1, 1, 1, 1}, TextAlign::UpperCenter};
  Color panelColor{0.1f, 0.1f, 0.12f, 0.75f};
  Color buttonColor{0.25f, 0.27f, 0.3f, 0.9f};
  Color buttonHotColor{0.35f, 0.38f, 0.42f, 0.95f};
  Color fieldColor{0.05f, 0.05f, 0.06f, 0.9f};

  // Called by UiSystem at the start of a frame.
  void beginFrame(const Input* input, UiSystem& ui);

  void label(const GuiRect& r, std::string_view text, const TextStyle* style = nullptr);
  bool button(const GuiRect& r, std::string_view text, const TextStyle* style = nullptr);
  void box(const GuiRect& r, std::string_view text = {}, const TextStyle* style = nullptr);
  float horizontalSlider(const GuiRect& r, float value, float leftValue, float rightValue);
  // Returns the text after this frame's typing; focus goes to a field when it is clicked.
  std::string textField(const GuiRect& r, std::string_view text, int maxLength = -1,
                        const TextStyle* style = nullptr);

  const std::vector<GuiCall>& calls() const { return calls_; }
  // Whether the pointer is over a box or control drawn so far this frame.
  bool pointerOverGui() const { return pointerOver_; }

 private:
  struct Pointer {
    Vec2 pos;  // top-left origin
    bool down = false, held = false, up = false;
  };
  bool over(const GuiRect& r) const { return r.contains(pointer_.pos); }
  void press(int id, const GuiRect& r);
  int nextId() { return ++callIndex_; }
  void drawRect(const GuiRect& r, Color c);
  void drawText(const GuiRect& r, std::string_view text, const TextStyle& s);

  const Input* input_ = nullptr;
  UiSystem* ui_ = nullptr;
  Vec2 screenSize_{1280, 720};
  Pointer pointer_;
  std::vector<GuiCall> calls_;
  int callIndex_ = 0;
  int activeId_ = 0;  // the control the pointer was pressed on
  int focusId_ = 0;   // the text field receiving typing
  bool pointerOver_ = false;
};

}  // namespace ab
