#pragma once
// The shared vocabulary of units, pilots, weapons and scores. The numbering is fixed: several
// values are stored in settings or computed arithmetically.
#include <cstdint>

namespace QenPSP {

enum class Team : int32_t {
  Void = 0,  // no side: an attacker label with Void credits nobody (crash, collision)
  ChaGuan = 1,
  DaFangKuai = 2,
};

enum class VehicleType : int32_t { Fighter = 0, Striker = 1, Bomber = 2, Tank = 3, SPAA = 4 };

enum class UnitVagueType : int32_t { Aircraft = 0, Ground = 1, Missile = 2 };

enum class VehicleState : int32_t {
  Alive = 0,
  Death = 1,    // hit points exhausted, explosion pending
  Explode = 2,  // exploded; the wreck awaits removal
};

// The attacker's kind is the victim's minus kKillerFromKilled, so the spacing is fixed.
enum class KillType : int32_t {
  Crash = 0,
  Killer = 1,
  Killer_TeamKill = 2,
  Killed = 3,
  Killed_TeamKill = 4,
};
inline constexpr int32_t kKillerFromKilled = 2;

enum class MissileGuideType : int32_t {
  earlyInfrared = 0,
  allAspect_Infrared = 1,
  semi_activeRadar = 2,
  semi_activeRadar_Pd = 3,
  semi_activeRadar_toSea = 4,
  activeRadar = 5,
  unGuided = 6,
  TvGuide = 7,
  MCLOS = 8,
  freelyFalling = 9,
  groundContorlInterception = 10,
  semi_activeRadar_Ground = 11,
};
inline constexpr int kMissileGuideTypeCount = 12;

enum class SelectWeapon : int32_t { primaryWeapon = 0, secondWeapon = 1, nonSelect = 2 };

enum class LoadingSecoWeaponType : int32_t {
  CustomToAirWeapon = 0,
  CustomToGroundWeapon = 1,
  CustomUnGuidedWeapon = 2,
};
inline constexpr int kSecoWeaponTypeCount = 3;

// Only the hit log prints it; missiles and collisions write Missile, bullets and the self-destruct Bullet.
enum class DamagerType : int32_t { Missile = 0, Rocket = 1, Bomb = 2, Bullet = 3 };

enum class ListAction : int32_t { Add = 0, Remove = 1 };

enum class AnimType : int32_t { Pitch = 0, Yaw = 1, Roll = 2, Flaps = 3, Wing = 4, Gear = 5 };

enum class WayPointType : int32_t {
  AirfieldRunway = 0,
  AirfieldApproach = 1,
  AirfieldTakeoffExitPoint = 2,
  AirfieldLandingStartPoint = 3,
};

enum class CoolDownState : int32_t { CoolDown = 0, Ready = 1 };

enum class ControlType : int32_t { MouseAndKeyboard = 0, TouchScreen = 1 };

// Killed -> Killer, Killed_TeamKill -> Killer_TeamKill.
constexpr KillType KillerKindOf(KillType killed) {
  return static_cast<KillType>(static_cast<int32_t>(killed) - kKillerFromKilled);
}
static_assert(KillerKindOf(KillType::Killed) == KillType::Killer);
static_assert(KillerKindOf(KillType::Killed_TeamKill) == KillType::Killer_TeamKill);

}  // namespace QenPSP
