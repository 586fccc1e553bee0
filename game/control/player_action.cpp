/*
 * Translates between actions and their text names through one table indexed by the enumerator's
 * value.
 */
#include "game/control/player_action.hpp"

#include <array>

namespace {

// Must keep the order of PlayerAction. Too many names fail to compile, but a missing one would
// silently shift or blank the entries after it.
constexpr std::array<std::string_view, kPlayerActionCount> kNames = {
    "LaunchMissile", "ToggleTips", "PrevTarget", "NextTarget", "MissileView", "Flare", "SwitchWeapon", "Flap",
    "Gear", "ScanTarget", "PitchDown", "PitchUp", "RollLeft", "RollRight", "YawLeft", "YawRight",
    "RadarTdcTarget", "RadarMode", "RadarScanAngle", "RadarLock", "FreeLook", "Fire", "ThrottleUp",
    "ThrottleDown", "LockCursor", "ReleaseCursor", "Zoom"};

}  // namespace

std::optional<PlayerAction> playerActionFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<PlayerAction>(i);
  return std::nullopt;
}

std::string_view playerActionName(PlayerAction a) {
  auto i = static_cast<size_t>(a);
  // Count and values beyond it give "None", which does not translate back to an action.
  return i < kNames.size() ? kNames[i] : std::string_view("None");
}
