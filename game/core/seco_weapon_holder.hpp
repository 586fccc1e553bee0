#pragma once
// What Fpp::GetAircraftSecoWeapons reads from an aircraft's controller: the Missile of each of
// its three secondary-weapon templates.
#include <array>

#include "game/core/qen_psp_enums.hpp"

class Missile;

namespace QenPSP {

class SecoWeaponHolder {
 public:
  virtual ~SecoWeaponHolder() = default;
  // The Missile component of the template for `slot`; nullptr when the template is missing or
  // carries no Missile.
  virtual const Missile* SecoWeaponMissile(LoadingSecoWeaponType slot) const = 0;
};

// Indexed by LoadingSecoWeaponType: to-air, to-ground, unguided.
using SecoWeapons = std::array<const Missile*, kSecoWeaponTypeCount>;

}  // namespace QenPSP
