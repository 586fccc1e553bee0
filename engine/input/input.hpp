#pragma once
// Keys, mouse, cursor lock and touches as the game sees them in one frame.
//
// Everything reaches Input as an event: the SDL pump in the windowed game, the injection calls
// in tests and the headless runner. Events wait until newFrame(), which the application calls
// once at the start of every frame (FrameHooks::beginFrame); from then on the frame sees them:
// a key pressed before newFrame() reads getKeyDown() in that frame only, getKey() until it is
// released, and getKeyUp() in the frame its release is applied. A press and a release queued
// for the same frame give both edges in that frame.
//
// Screen coordinates are pixels with the origin at the bottom-left of the window, y up,
// the same as a camera's world-to-screen point.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/gamepad.hpp"
#include "engine/input/key.hpp"
#include "engine/math/vec.hpp"

namespace ab {

// Mouse axes are pixels of motion this frame times this factor.
inline constexpr float kMouseAxisPerPixel = 0.1f;
inline constexpr int kMouseButtonCount = 3;  // 0 left, 1 right, 2 middle

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // px, bottom-left origin
  Vec2 deltaPosition;  // px moved this frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  Input();

  // Applies the queued events: the previous frame's edges and deltas end, the new ones begin.
  void newFrame();

  bool getKey(Key key) const;
  bool getKeyDown(Key key) const;
  bool getKeyUp(Key key) const;
  // By content name; an unknown name reads as not pressed.
  bool getKey(std::string_view name) const;
  bool getKeyDown(std::string_view name) const;
  bool getKeyUp(std::string_view name) const;
  bool anyKeyDown() const;

  // "Mouse X", "Mouse Y" (motion this frame × kMouseAxisPerPixel; y positive up) and
  // "Mouse ScrollWheel" (wheel steps this frame). Any other name reads 0.
  float getAxis(std::string_view name) const;

  bool getMouseButton(int button) const;
  bool getMouseButtonDown(int button) const;
  bool getMouseButtonUp(int button) const;
  Vec2 mousePosition() const { return mousePosition_; }
  Vec2 mouseDelta() const { return mouseDelta_; }
  float mouseWheel() const { return wheel_; }

  // A locked cursor is hidden and held at the window centre; motion still reaches the axes.
  void setCursorLocked(bool locked) { cursorLocked_ = locked; }
  bool cursorLocked() const { return cursorLocked_; }

  // Touches of this frame, including those that ended in it (phase Ended or Canceled).
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Out of range gives a default touch.
  Touch touch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }

  // Game controllers, read as one: a button is held while any pad holds it, an axis reads the
  // pad that pushes it furthest. Sticks are -1..1 (y positive up), triggers 0..1, raw (no dead zone).
  int gamepadCount() const;
  float getGamepadAxis(GamepadAxis axis) const;
  bool getGamepadButton(GamepadButton b) const;
  bool getGamepadButtonDown(GamepadButton b) const;
  bool getGamepadButtonUp(GamepadButton b) const;

  // The window has the keyboard; the edges last the frame the change is applied in.
  bool windowFocused() const { return focused_; }
  bool focusLostThisFrame() const { return focusLost_; }
  bool focusGainedThisFrame() const { return focusGained_; }

  // UTF-8 text typed this frame (text input widgets read it).
  const std::string& textTyped() const { return textTyped_; }

  // ---- Events: injection by tests and the headless runner, and what the SDL pump feeds. ----
  void pressKey(Key key);
  void releaseKey(Key key);
  // Moves the pointer to an absolute position (px); the motion counts towards the axes.
  void moveMouse(Vec2 position);
  // Relative motion only (a locked cursor does not move).
  void addMouseMotion(Vec2 delta);
  void pressMouseButton(int button);
  void releaseMouseButton(int button);
  // Moves there, then presses and releases button in the same frame.
  void click(Vec2 position, int button = 0);
  void scrollWheel(float steps);
  void touchDown(int fingerId, Vec2 position);
  void touchMove(int fingerId, Vec2 position);
  void touchUp(int fingerId);
  void typeText(std::string_view utf8);
  // A pad by any id the caller keeps stable while it is plugged in. Disconnecting releases its buttons.
  void connectGamepad(int padId);
  void disconnectGamepad(int padId);
  void setGamepadAxis(int padId, GamepadAxis axis, float value);
  void pressGamepadButton(int padId, GamepadButton b);
  void releaseGamepadButton(int padId, GamepadButton b);
  // Releases every key, button and touch (window focus lost).
  void releaseAll();
  void setWindowFocus(bool focused);

 private:
  struct Event {
    enum class Kind : uint8_t { KeyDown, KeyUp, MouseMove, MouseMotion, ButtonDown, ButtonUp, Wheel,
                                TouchDown, TouchMove, TouchUp, Text, ReleaseAll,
                                PadConnect, PadDisconnect, PadAxis, PadButtonDown, PadButtonUp, Focus };
    Kind kind;
    int code = 0;
    Vec2 v;
    std::string text;
  };
  struct Pad {
    int id = 0;
    bool connected = false;
    float axis[kGamepadAxisCount] = {};
    bool held[kGamepadButtonCount] = {};
    bool down[kGamepadButtonCount] = {};
    bool up[kGamepadButtonCount] = {};
  };
  void apply(const Event& e);
  void applyPad(const Event& e);
  Pad* findPad(int id);

  std::vector<Event> queue_;
  uint8_t keyHeld_[kKeyCount] = {};
  uint8_t keyDown_[kKeyCount] = {};
  uint8_t keyUp_[kKeyCount] = {};
  bool buttonHeld_[kMouseButtonCount] = {};
  bool buttonDown_[kMouseButtonCount] = {};
  bool buttonUp_[kMouseButtonCount] = {};
  Vec2 mousePosition_;
  Vec2 mouseDelta_;
  float wheel_ = 0;
  bool cursorLocked_ = false;
  std::vector<Touch> touches_;
  std::string textTyped_;
  Pad pads_[kMaxGamepads];
  bool focused_ = true;
  bool focusLost_ = false;
  bool focusGained_ = false;
};

}  // namespace ab
