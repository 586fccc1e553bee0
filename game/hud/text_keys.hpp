#pragma once
// The language-table keys of the HUD's captions, so the content check can prove the table has
// each of them in every language. Add a key here when the HUD starts to look it up.
#include <array>
#include <string_view>

namespace hud::text_keys {

inline constexpr std::string_view kIas = "ui_hud_ias";
inline constexpr std::string_view kMach = "ui_hud_mach";
inline constexpr std::string_view kGForce = "ui_hud_g";
inline constexpr std::string_view kThrottle = "ui_hud_throttle";
inline constexpr std::string_view kAoa = "ui_hud_aoa";
inline constexpr std::string_view kGun = "ui_hud_gun";
inline constexpr std::string_view kFlare = "ui_hud_flare";
inline constexpr std::string_view kDamage = "ui_hud_damage";
inline constexpr std::string_view kRange = "ui_hud_range";
inline constexpr std::string_view kClosure = "ui_hud_closure";
inline constexpr std::string_view kLock = "ui_hud_lock";

inline constexpr std::array kHudKeys = {kIas, kMach, kGForce, kThrottle, kAoa, kGun, kFlare, kDamage, kRange, kClosure, kLock};

}  // namespace hud::text_keys
