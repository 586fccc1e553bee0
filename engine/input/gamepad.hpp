#pragma once
// Game controller axes and buttons by a stable enum, with the names content uses
// ("A", "RightShoulder", "DPadUp"; axes "LeftX", "RightTrigger").
#include <cstdint>
#include <optional>
#include <string_view>

namespace ab {

enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
enum class GamepadButton : uint8_t {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight, Count
};

inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);
inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);
// Pads read at once; a further one is ignored until another leaves.
inline constexpr int kMaxGamepads = 4;

std::optional<GamepadButton> gamepadButtonFromName(std::string_view name);
std::string_view gamepadButtonName(GamepadButton b);
std::optional<GamepadAxis> gamepadAxisFromName(std::string_view name);

}  // namespace ab
