/*
 * Attaches a software controller to SDL and writes axis and button state through its own joystick
 * handle, from which SDL produces the events the pump reads. If attaching or opening fails the
 * handle stays null and the setters do nothing.
 */
#include "engine/input/virtual_gamepad.hpp"

#include <SDL.h>

#include <algorithm>

namespace ab {

struct VirtualGamepad::Impl {
  int deviceIndex = -1;
  SDL_Joystick* joystick = nullptr;  // our own handle for setting its state
};

VirtualGamepad::VirtualGamepad() : impl_(std::make_unique<Impl>()) {
  impl_->deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
  if (impl_->deviceIndex >= 0) impl_->joystick = SDL_JoystickOpen(impl_->deviceIndex);
}

VirtualGamepad::~VirtualGamepad() {
  if (!impl_->joystick) return;
  SDL_JoystickID id = SDL_JoystickInstanceID(impl_->joystick);
  SDL_JoystickClose(impl_->joystick);
  // The index from construction may have shifted since, so the device is found again by instance
  // id.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
}

bool VirtualGamepad::ok() const { return impl_->joystick != nullptr; }

void VirtualGamepad::setAxis(GamepadAxis axis, float value) {
  if (!ok()) return;
  const int a = static_cast<int>(axis);
  // Mirrors the flip in padAxisValue(): LeftY at 1 is stored as -32767, and the pump turns it back
  // into 1.
  const bool stickY = axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY;
  float v = std::clamp(stickY ? -value : value, -1.0f, 1.0f);
  SDL_JoystickSetVirtualAxis(impl_->joystick, a, static_cast<Sint16>(v * 32767.0f));
}

void VirtualGamepad::setButton(GamepadButton b, bool down) {
  if (!ok()) return;
  SDL_JoystickSetVirtualButton(impl_->joystick, static_cast<int>(b), down ? 1 : 0);
}

}  // namespace ab
