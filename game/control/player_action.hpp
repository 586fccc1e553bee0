#pragma once
// What the player can ask for, whatever the device: keys, mouse buttons and game controller
// buttons all map onto these through the key map.
#include <cstdint>
#include <optional>
#include <string_view>

enum class PlayerAction : uint8_t {
  LaunchMissile, ToggleTips, PrevTarget, NextTarget, MissileView, Flare, SwitchWeapon, Flap, Gear,
  ScanTarget, PitchDown, PitchUp, RollLeft, RollRight, YawLeft, YawRight, RadarTdcTarget, RadarMode,
  RadarScanAngle, RadarLock, FreeLook, Fire, ThrottleUp, ThrottleDown, LockCursor, ReleaseCursor, Zoom,
  Count
};

inline constexpr int kPlayerActionCount = static_cast<int>(PlayerAction::Count);

// The names the key map and the settings use ("LaunchMissile", "ThrottleUp").
std::optional<PlayerAction> playerActionFromName(std::string_view name);
std::string_view playerActionName(PlayerAction a);
