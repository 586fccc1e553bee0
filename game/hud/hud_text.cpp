/*
 * Turns raw numbers into the short strings the HUD draws and keeps no state between calls. The
 * climb, throttle and distance texts pick a scale or sign, then hand over to the two general
 * formatters, which turn NaN and infinity into zero.
 */
#include "game/hud/hud_text.hpp"

#include <cmath>
#include <cstdio>

namespace hud {

std::string WeaponState(int count, QenPSP::SelectWeapon kind, QenPSP::SelectWeapon selected) {
  if (count <= 0) return "Reload";
  if (kind == selected && kind != QenPSP::SelectWeapon::nonSelect) return std::to_string(count) + " <<";
  return std::to_string(count);
}

std::string fixed(double v, int decimals) {
  if (!std::isfinite(v)) v = 0;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s(buf);
  // "-0.0" reads as 0 on a display.
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

std::string integer(double v) {
  // Must come before the cast, since converting NaN or infinity to an integer is undefined.
  if (!std::isfinite(v)) return "0";
  return std::to_string(static_cast<long long>(std::trunc(v)));
}

std::string climbRateText(float verticalSpeed) {
  // The sign is chosen before truncation, so 0.4 reads "+0" and -0.4 reads "0".
  return (verticalSpeed > 0 ? "+" : "") + integer(verticalSpeed);
}

// Half throttle gives 63, shown as "63 %".
std::string throttleText(float throttle) { return integer(throttle * 126.0) + " %"; }

std::string distanceText(float metres) { return fixed(metres / 1000.0, 2) + " KM"; }

}  // namespace hud
