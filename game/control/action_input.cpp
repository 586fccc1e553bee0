/*
 * Merges keys, mouse buttons, pad buttons and triggers into held, down and up flags per action,
 * and keeps one stick reading for the look turn. update does all the reading; the queries and
 * padLook only use what it stored. Triggers give no edges of their own, so the previous frame's
 * state is carried over to derive them.
 */
#include "game/control/action_input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/input.hpp"

namespace {

size_t triggerSlot(ab::GamepadAxis a) { return a == ab::GamepadAxis::LeftTrigger ? 0 : 1; }

}  // namespace

float ActionInput::applyDeadZone(float value, float deadZone) {
  const float mag = std::abs(value);
  // Returning here also keeps a dead zone of 1 from dividing by zero for any travel up to 1. With
  // a zone of 0.2, a value of 0.6 becomes 0.4 / 0.8 = 0.5, and -0.6 becomes -0.5.
  if (mag <= deadZone) return 0;
  const float scaled = std::min(1.0f, (mag - deadZone) / (1.0f - deadZone));
  return value < 0 ? -scaled : scaled;
}

void ActionInput::update(const ab::Input& in, const KeyMap& map) {
  const bool mouse = in.cursorLocked();
  const bool pads = map.padEnabled();
  std::array<bool, 2> triggerPressed{};
  if (pads)
    for (ab::GamepadAxis t : {ab::GamepadAxis::LeftTrigger, ab::GamepadAxis::RightTrigger})
      triggerPressed[triggerSlot(t)] = in.getGamepadAxis(t) >= map.padTriggerPress();

  for (int i = 0; i < kPlayerActionCount; ++i) {
    const KeyMap::Bindings& b = map.of(static_cast<PlayerAction>(i));
    bool held = false, down = false, up = false;
    for (ab::Key k : b.keys) {
      held |= in.getKey(k);
      down |= in.getKeyDown(k);
      up |= in.getKeyUp(k);
    }
    if (mouse)
      for (int m : b.mouseButtons) {
        held |= in.getMouseButton(m);
        down |= in.getMouseButtonDown(m);
        up |= in.getMouseButtonUp(m);
      }
    if (pads)
      for (ab::GamepadButton p : b.padButtons) {
        held |= in.getGamepadButton(p);
        down |= in.getGamepadButtonDown(p);
        up |= in.getGamepadButtonUp(p);
      }
    // This loop runs even with pads disabled: triggerPressed is then all false, so a trigger held
    // in the last frame still gives its up edge.
    for (ab::GamepadAxis t : b.padTriggers) {
      const size_t s = triggerSlot(t);
      held |= triggerPressed[s];
      down |= triggerPressed[s] && !triggerWasPressed_[s];
      up |= !triggerPressed[s] && triggerWasPressed_[s];
    }
    held_[i] = held;
    down_[i] = down;
    up_[i] = up && !held;  // another binding still holds it: not released yet
  }
  // Must follow the loop, which compares against the last frame's state.
  triggerWasPressed_ = triggerPressed;

  if (!pads) {
    // Cleared so that padLook does not go on turning by the last reading once pads are disabled.
    stick_ = {};
    lookRate_ = 0;
    return;
  }
  const float dz = map.padDeadZone();
  ab::Vec2 right{applyDeadZone(in.getGamepadAxis(ab::GamepadAxis::RightX), dz),
                 applyDeadZone(in.getGamepadAxis(ab::GamepadAxis::RightY), dz)};
  ab::Vec2 left{applyDeadZone(in.getGamepadAxis(ab::GamepadAxis::LeftX), dz),
                applyDeadZone(in.getGamepadAxis(ab::GamepadAxis::LeftY), dz)};
  // Squared lengths are enough to compare, and a tie goes to the right stick. Right (0.3, 0)
  // against left (0, 0.5) is 0.09 against 0.25, so left wins.
  stick_ = right.x * right.x + right.y * right.y >= left.x * left.x + left.y * left.y ? right : left;
  lookRate_ = map.padLookRate();
}

// A stick at 0.5 with a rate of 90 degrees per second and dt of 0.02 s turns 0.9 degrees.
ab::Vec2 ActionInput::padLook(float dt) const { return {stick_.x * lookRate_ * dt, stick_.y * lookRate_ * dt}; }
