#pragma once
// The hangar's figures panel text: the aircraft page and the two weapon pages. Pure: every word
// comes through `text` (the language table's lookup), numbers are formatted here.
#include <functional>
#include <string>
#include <string_view>

#include "game/menus/hangar_armament.hpp"
#include "game/core/qen_psp_enums.hpp"

namespace figures {

using Lookup = std::function<std::string(std::string_view key)>;

struct AircraftFigures {
  QenPSP::VehicleType type = QenPSP::VehicleType::Fighter;
  float battleRank = 0;
  float hp_max = 0;
  float mass = 0;            // kg, of the display copy
  float wingArea = 0;        // m², main wing
  float thrust = 0;          // N
  float aspectRatio = 0;
  float turnRate = 0;        // deg/s
  float rollRate = 0;        // deg/s
  float maxSpeedSeaLevel = 0;  // m/s
  float maxSpeedAltitude = 0;  // m/s
  float price = 0;
  bool owned = false;
  QenPSP::ArmamentFigures armament;
};

inline constexpr std::string_view kLineBreak = "\r\n";
inline constexpr float kKmhPerMs = 3.6f;
inline constexpr float kGravity = 9.8f;  // the thrust-to-weight figure's own constant

// A float as the default decimal text of a single: up to 7 significant digits, no trailing zeros.
std::string General(float value);
// Two decimals.
std::string F2(float value);

std::string PriceLine(const AircraftFigures& a, const Lookup& text);
std::string AircraftPage(const AircraftFigures& a, const Lookup& text);
// The primary weapon, or the secondary one on the second page when the aircraft has one.
std::string WeaponPage(const AircraftFigures& a, QenPSP::SelectWeapon page, const Lookup& text,
                       const std::function<std::string(QenPSP::MissileGuideType)>& guideName);

}  // namespace figures
