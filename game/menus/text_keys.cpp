/*
 * Gathers the language-table keys into one list: the fixed interface and HUD keys, the guide type
 * names from Fpp, and one label key per player action.
 */
#include "game/menus/text_keys.hpp"

#include <algorithm>

#include "game/control/player_action.hpp"
#include "game/core/fpp.hpp"
#include "game/hud/text_keys.hpp"

namespace text_keys {

std::vector<std::string_view> RequiredKeys() {
  std::vector<std::string_view> keys(kUiKeys.begin(), kUiKeys.end());
  keys.insert(keys.end(), hud::text_keys::kHudKeys.begin(), hud::text_keys::kHudKeys.end());
  for (int i = 0; i < QenPSP::kMissileGuideTypeCount; ++i) {
    std::string_view key = QenPSP::Fpp::GuideTypeNameKey(static_cast<QenPSP::MissileGuideType>(i));
    // Guide types may have no name key or share one, so empty and already listed keys are left
    // out.
    if (!key.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
  // The key bindings panel's row labels.
  static const std::vector<std::string> actionKeys = [] {
    // The joined strings must outlive the call because the result holds only views of them. The
    // static vector is built once and not changed afterwards, which keeps those views valid.
    std::vector<std::string> out;
    for (int i = 0; i < kPlayerActionCount; ++i)
      out.push_back(std::string(kActionPrefix) + std::string(playerActionName(static_cast<PlayerAction>(i))));
    return out;
  }();
  keys.insert(keys.end(), actionKeys.begin(), actionKeys.end());
  return keys;
}

}  // namespace text_keys
