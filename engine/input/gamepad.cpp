/*
 * Maps controller buttons and axes to content names and back. Both directions use the same tables,
 * indexed by enum value, and matching is exact and case-sensitive.
 */
#include "engine/input/gamepad.hpp"

#include <array>

namespace ab {
namespace {

// The order must follow GamepadButton, because the index is cast straight to the enum. A missing
// entry would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
    "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};
constexpr std::array<std::string_view, kGamepadAxisCount> kAxisNames = {"LeftX", "LeftY", "RightX", "RightY",
                                                                         "LeftTrigger", "RightTrigger"};

}  // namespace

std::optional<GamepadButton> gamepadButtonFromName(std::string_view name) {
  for (size_t i = 0; i < kButtonNames.size(); ++i)
    if (kButtonNames[i] == name) return static_cast<GamepadButton>(i);
  return std::nullopt;
}

std::string_view gamepadButtonName(GamepadButton b) {
  auto i = static_cast<size_t>(b);
  // Count and anything above it read as "None", a name that gamepadButtonFromName does not accept.
  return i < kButtonNames.size() ? kButtonNames[i] : std::string_view("None");
}

std::optional<GamepadAxis> gamepadAxisFromName(std::string_view name) {
  for (size_t i = 0; i < kAxisNames.size(); ++i)
    if (kAxisNames[i] == name) return static_cast<GamepadAxis>(i);
  return std::nullopt;
}

}  // namespace ab
