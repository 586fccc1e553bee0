#pragma once
// The settings a first run starts with, and what the hangar writes at its start.
#include <string>

namespace ab {
class Random;
class Store;
}  // namespace ab

namespace QenPSP {

inline constexpr float kDefaultBgmVolume = 0.12f;
inline constexpr float kDefaultEnvVolume = 0.25f;
inline constexpr float kDefaultEngineVolume = 0.25f;
inline constexpr float kDefaultGlobalVolume = 1.0f;
inline constexpr float kDefaultWeaponVolume = 0.25f;
inline constexpr float kDefaultMouseSensitivity = 0.75f;
inline constexpr float kDefaultTsSensitivity = 0.1f;
inline constexpr int kPlayerNumberMin = 1400000;  // the name's number is in [min, max)
inline constexpr int kPlayerNumberMax = 9000000;
inline constexpr int kDefaultTargetFrame = 60;
inline constexpr int kDefaultVerticalSynchronization = 1;
inline constexpr int kDefaultQuality = 3;
// A stored frame target at or below this is taken for a broken one and reset with the graphics.
inline constexpr int kLowestBrokenTargetFrame = 29;

// "Player#" and a number drawn from `random`.
std::string RandomPlayerName(ab::Random& random);

// Volumes, sensitivities, a fresh player name, the language recorded from `systemLocale`
// ("zh_cn" for a Chinese one, else "en") and "first_time_play" 1. "lang" is left alone.
void ResetConfig(ab::Store& store, ab::Random& random, const std::string& systemLocale);
// Frame target 60, vertical sync on, quality 3.
void GfxResetConfig(ab::Store& store);

// What every hangar start writes: both resets when "first_time_play" is still 0, the graphics
// reset alone when the frame target is broken. Settings the player chose are kept otherwise.
void WriteStartDefaults(ab::Store& store, ab::Random& random, const std::string& systemLocale);

}  // namespace QenPSP
