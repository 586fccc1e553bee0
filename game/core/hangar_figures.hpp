#pragma once
// What the hangar's figures panel shows of an aircraft's armament and radar. The aircraft
// controller (and whatever else knows them) offers these through HangarFiguresSource, so the
// hangar never depends on the controller's own fields.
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

class HangarFiguresSource {
 public:
  virtual ~HangarFiguresSource() = default;
  // Loads the weapons of `slot` onto this display copy and makes it inert (no steering, no
  // identity, gear out); the height the copy must be raised by to stand on its gear.
  virtual float PrepareForDisplay(LoadingSecoWeaponType slot) = 0;
  virtual ArmamentFigures HangarArmament() const = 0;
};

}  // namespace QenPSP
