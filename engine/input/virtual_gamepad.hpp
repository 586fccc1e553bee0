#pragma once
// A game controller that exists only in software (SDL's virtual joystick), so tests can drive the
// whole pad path: SDL events, hot-plugging and the pump. Needs enableGamepads() first.
#include <memory>

#include "engine/input/gamepad.hpp"

namespace ab {

class VirtualGamepad {
 public:
  // Plugs one in; ok() is false when this SDL has no virtual joysticks.
  VirtualGamepad();
  ~VirtualGamepad();  // unplugs it
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  bool ok() const;
  // Sticks -1..1 with y up, triggers 0..1, as Input reports them.
  void setAxis(GamepadAxis axis, float value);
  void setButton(GamepadButton b, bool down);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ab
