#pragma once
// The HUD's number texts: weapon counts, fixed-point readouts, climb rate and throttle.
#include <string>

#include "game/core/qen_psp_enums.hpp"

namespace hud {

// n followed by " <<" for the selected weapon, "Reload" when empty, else n.
std::string WeaponState(int count, QenPSP::SelectWeapon kind, QenPSP::SelectWeapon selected);
// Fixed point with `decimals` digits ("f0", "f1", "f2").
std::string fixed(double v, int decimals);
// Truncated toward zero.
std::string integer(double v);
// "+" for a climb, then the vertical speed truncated to m/s.
std::string climbRateText(float verticalSpeed);
// Throttle 0..1 shown out of 126 (full throttle reads "126 %").
std::string throttleText(float throttle);
// Distance to a unit in kilometres: "10.00 KM".
std::string distanceText(float metres);

}  // namespace hud
