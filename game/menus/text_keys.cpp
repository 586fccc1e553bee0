#include "game/menus/text_keys.hpp"

#include <algorithm>

#include "game/core/fpp.hpp"

namespace text_keys {

std::vector<std::string_view> RequiredKeys() {
  std::vector<std::string_view> keys(kUiKeys.begin(), kUiKeys.end());
  for (int i = 0; i < QenPSP::kMissileGuideTypeCount; ++i) {
    std::string_view key = QenPSP::Fpp::GuideTypeNameKey(static_cast<QenPSP::MissileGuideType>(i));
    if (!key.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
  return keys;
}

}  // namespace text_keys
