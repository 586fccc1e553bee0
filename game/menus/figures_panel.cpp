/*
 * Builds the hangar's text pages by joining captions from the lookup with formatted figures. The
 * page functions share small helpers for a caption with its colon, a weapon with its count, and
 * the number formats. Nothing is kept between calls, so a page depends on its arguments alone.
 */
#include "game/menus/figures_panel.hpp"

#include <cstdio>

#include "game/core/fpp.hpp"
#include "game/menus/text_keys.hpp"

namespace figures {

namespace {

// The cast cuts toward zero rather than rounding: 2.9 becomes 2.
std::string Truncated(float value) { return std::to_string(static_cast<long long>(value)); }

std::string Field(const Lookup& text, std::string_view key) { return text(key) + ":"; }

std::string WeaponLine(const Lookup& text, std::string_view key, std::string_view noneKey,
                       const std::optional<QenPSP::WeaponFigures>& weapon, int count) {
  // The "none" text stands alone, without caption or count.
  if (!weapon) return text(noneKey);
  return Field(text, key) + weapon->model + " x " + std::to_string(count);
}

}  // namespace

std::string General(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", double(value));
  std::string s = buf;
  // Large values come out in exponent form, and the letter is made upper case: 10000000 prints as
  // 1e+07 and is returned as 1E+07.
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

std::string F2(float value) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", double(value));
  return buf;
}

std::string PriceLine(const AircraftFigures& a, const Lookup& text) {
  using namespace text_keys;
  // An owned aircraft shows no price at all, even when one is set.
  if (a.owned) return text(kOwn);
  return text(kPrice) + ":" + General(a.price) + text(kGold);
}

std::string AircraftPage(const AircraftFigures& a, const Lookup& text) {
  using namespace text_keys;
  const auto& arms = a.armament;
  std::string s;
  s += Field(text, kInfoType) + QenPSP::Fpp::GetVehicleTypeName(a.type) + " ";
  // General drops trailing zeros, so a rank of 3 yields "3" and the literal suffix makes it "3.0".
  s += Field(text, kInfoRank) + General(a.battleRank) + ".0 " + std::string(kLineBreak);
  s += Field(text, kInfoHp) + General(a.hp_max) + " ";
  // An aircraft without a wing area shows 0; the check also keeps a division by zero from reaching
  // the integer cast.
  s += Field(text, kInfoWingload) + Truncated(a.wingArea != 0 ? a.mass / a.wingArea : 0) + "Kg / m2  " +
       std::string(kLineBreak);
  // Thrust is in newtons, so it is divided by gravity before mass: 98000 N on 10000 kg gives 1.00.
  s += Field(text, kInfoTwr) + F2(a.mass != 0 ? a.thrust / kGravity / a.mass : 0) + std::string(kLineBreak);
  s += Field(text, kInfoAratio) + General(a.aspectRatio) + std::string(kLineBreak);
  s += Field(text, kInfoTurnrate) + General(a.turnRate) + "°/ s  ";
  s += Field(text, kInfoRollrate) + General(a.rollRate) + "°/ s    " + std::string(kLineBreak);
  s += Field(text, kInfoMaxspeedSl) + Truncated(a.maxSpeedSeaLevel * kKmhPerMs) + "KM / H " + std::string(kLineBreak);
  s += Field(text, kInfoMaxspeed) + Truncated(a.maxSpeedAltitude * kKmhPerMs) + "KM / H " + std::string(kLineBreak);
  s += Field(text, kInfoRadar) + (arms.radarModel ? *arms.radarModel : text(kInfoHaveNo)) + " " +
       std::string(kLineBreak);
  // Without a gun the line says so in words of its own.
  s += Field(text, kInfoCannon) + (arms.gunModel ? *arms.gunModel : text(kInfoHaveNo));
  s += std::string(kLineBreak);
  s += WeaponLine(text, kInfoPrimWeapon, kInfoHaveNoPrimWeapon, arms.primary, arms.maxPrimWeapon);
  s += std::string(kLineBreak);
  s += WeaponLine(text, kInfoSecoWeapon, kInfoHaveNoSecoWeapon, arms.secondary, arms.maxSecoWeapon);
  s += std::string(kLineBreak);
  s += PriceLine(a, text);
  return s;
}

std::string WeaponPage(const AircraftFigures& a, QenPSP::SelectWeapon page, const Lookup& text,
                       const std::function<std::string(QenPSP::MissileGuideType)>& guideName) {
  using namespace text_keys;
  const auto& arms = a.armament;
  // The second page falls back to the primary weapon when there is no secondary. Both choices are
  // members of `a`, so the reference binds without a copy.
  const std::optional<QenPSP::WeaponFigures>& w =
      page == QenPSP::SelectWeapon::secondWeapon && arms.secondary ? arms.secondary : arms.primary;
  if (!w) return text(kInfoHaveNo);
  const std::string br(kLineBreak);
  std::string s = Field(text, kInfoWeapon) + w->model + br;
  s += Field(text, kInfoGuideType) + guideName(w->guide_type) + br;
  // A weapon without a flight model leaves out lock distance, overload and field of view; its
  // damage is still listed.
  if (w->hasFlightModel) {
    s += Field(text, kInfoGuideMaxlockdis) + General(w->max_lockdis) + "M " + br;
    s += Field(text, kInfoGuideMaxloadout) + General(w->maxOverloadLimit) + " G " + br;
    s += Field(text, kInfoGuideFov) + General(w->fieldOfView) + "°" + br;
  }
  s += br + Field(text, kInfoWeaponDamage) + General(w->damage) + br;
  return s;
}

}  // namespace figures
