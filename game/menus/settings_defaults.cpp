/*
 * Writes starting values for the player's settings into the store. WriteStartDefaults decides,
 * from what is stored, whether everything, only the graphics values or nothing is reset.
 */
#include "game/menus/settings_defaults.hpp"

#include "engine/core/random.hpp"
#include "engine/core/system_language.hpp"
#include "engine/storage/store.hpp"
#include "game/core/settings_keys.hpp"

namespace QenPSP {

std::string RandomPlayerName(ab::Random& random) {
  return "Player#" + std::to_string(random.range(kPlayerNumberMin, kPlayerNumberMax));
}

// Overwrites unconditionally, including a name the player chose.
void ResetConfig(ab::Store& store, ab::Random& random, const std::string& systemLocale) {
  store.setFloat(keys::kBgmVolume, kDefaultBgmVolume);
  store.setFloat(keys::kEnvVolume, kDefaultEnvVolume);
  store.setFloat(keys::kEngineVolume, kDefaultEngineVolume);
  store.setFloat(keys::kGlobalVolume, kDefaultGlobalVolume);
  store.setFloat(keys::kWeaponVolume, kDefaultWeaponVolume);
  store.setFloat(keys::kMouseSensitivity, kDefaultMouseSensitivity);
  store.setFloat(keys::kTsSensitivity, kDefaultTsSensitivity);
  store.setString(keys::kPlayerName, RandomPlayerName(random));
  store.setString(keys::kSelectLanguage, ab::isChineseLocale(systemLocale) ? "zh_cn" : "en");
  // Marks the defaults as written, so the next WriteStartDefaults skips the full reset.
  store.setInt(keys::kFirstTimePlay, 1);
}

void GfxResetConfig(ab::Store& store) {
  store.setInt(keys::kTargetFrame, kDefaultTargetFrame);
  store.setInt(keys::kVerticalSynchronization, kDefaultVerticalSynchronization);
  store.setInt(keys::kQualityLevel, kDefaultQuality);
}

void WriteStartDefaults(ab::Store& store, ab::Random& random, const std::string& systemLocale) {
  // 0 means the full reset has not been done yet.
  if (store.getInt(keys::kFirstTimePlay) == 0) {
    ResetConfig(store, random, systemLocale);
    GfxResetConfig(store);
  } else if (store.getInt(keys::kTargetFrame) <= kLowestBrokenTargetFrame) {
    // Only the graphics values are replaced here; the name, volumes, sensitivities and language
    // stay.
    GfxResetConfig(store);
  }
}

}  // namespace QenPSP
