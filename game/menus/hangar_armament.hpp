#pragma once
// What the hangar's figures panel shows of an aircraft's armament and radar, read from the
// display copy's controller, weapon templates and radar; and making that copy inert.
#include <optional>
#include <string>

#include "game/core/qen_psp_enums.hpp"

namespace QenPSP {

struct WeaponFigures {
  std::string model;  // language key
  MissileGuideType guide_type = MissileGuideType::earlyInfrared;
  bool hasFlightModel = false;  // the weapon steers (EFM): lock distance, overload and view follow
  float max_lockdis = 0;        // m
  float maxOverloadLimit = 0;   // g
  float fieldOfView = 0;        // deg
  float damage = 0;
};

struct ArmamentFigures {
  std::optional<std::string> gunModel;   // the gun bullet's model key; none without a gun
  std::optional<WeaponFigures> primary;
  int maxPrimWeapon = 0;
  std::optional<WeaponFigures> secondary;  // of the stored secondary slot
  int maxSecoWeapon = 0;
  std::optional<std::string> radarModel;
};

}  // namespace QenPSP

namespace ab {
class Entity;
}

// Loads the weapons of `slot` onto the display copy and makes its controller inert: gear out, no
// steering. The height the copy must be raised by to stand on its gear (0 without a controller).
float PrepareDisplayCopy(ab::Entity& copy, QenPSP::LoadingSecoWeaponType slot);
// The copy's gun, primary and secondary weapons (of the slot it was prepared with) and radar.
QenPSP::ArmamentFigures ReadArmament(ab::Entity& copy);
