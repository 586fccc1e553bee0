#pragma once
// The language the player's system is set to, as the locale names it ("zh_CN.UTF-8", "en_GB").
#include <string>

namespace ab {

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty; "" when none is.
std::string systemLocale();
// True when `locale` names a Chinese language ("zh", "zh_CN.UTF-8", "zh_TW" ...).
bool isChineseLocale(const std::string& locale);

}  // namespace ab
