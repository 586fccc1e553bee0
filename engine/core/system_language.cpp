/*
 * Picks the locale out of the environment anew on each call and classifies it by its prefix.
 */
#include "engine/core/system_language.hpp"

#include <cstdlib>

namespace ab {

std::string systemLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return {};
}

bool isChineseLocale(const std::string& locale) {
  // The size test comes first so that locale[2] exists; "zha" is rejected.
  return locale.rfind("zh", 0) == 0 && (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
}

}  // namespace ab
