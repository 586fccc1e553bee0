/*
 * Tells the content registry which members of the ground types can be authored, under which names
 * and within which limits. The enumerations come before the components, and the GroundUnitChoice
 * record before GroundForces, whose list is made of it. The quoted names are what content is
 * written against, so a C++ member can be renamed freely while a changed string needs the content
 * changed with it.
 */
#include "game/ground/ground_content.hpp"

#include "engine/content/registry.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/unit_health.hpp"
#include "game/ground/aa_gun.hpp"
#include "game/ground/easy_turret.hpp"
#include "game/ground/ground_forces.hpp"
#include "game/ground/gun_turret.hpp"
#include "game/ground/missile_launcher.hpp"
#include "game/ground/movers.hpp"
#include "game/ground/start_call.hpp"
#include "game/ground/unit_base.hpp"

void registerGroundContent(ab::ContentRegistry& r) {
  using S = GunTurret::TurretState;
  using W = GunTurret::TurretWeaponType;
  // The texts are paired with the enumerators by hand, so a new enumerator has no name in content
  // until it is added here.
  r.enumeration<S>("GunTurret.TurretState", {{"ready", S::ready}, {"reload", S::reload}});
  // No field declared below is GunTurret's own weapon type: its start works that out from whether
  // the launch weapon has a Missile.
  r.enumeration<W>("GunTurret.TurretWeaponType", {{"Missile", W::Missile}, {"Bullet", W::Bullet}, {"Non", W::Non}});

  // Authored values of state and ammoCount do not last, because start sets them to ready and
  // maxAmmoCount. turretRotateSpeed has to be zero or more since turn uses it as both the negative
  // and the positive bound of a clamp, which needs the lower bound first. For the same reason the
  // x of turretPitchAxisLimitAngle must not exceed its y.
  r.component<GunTurret>("GunTurret")
      .field("host", &GunTurret::host)
      .field("launchWeapon", &GunTurret::launchWeapon)
      .field("cannonTransform", &GunTurret::cannonTransform)
      .field("turretPitchRotateTransform", &GunTurret::turretPitchRotateTransform)
      .field("turretYawRotateTransform", &GunTurret::turretYawRotateTransform)
      .field("targetTag", &GunTurret::targetTag)
      .field("targetType", &GunTurret::targetType)
      .field("maxDistance", &GunTurret::maxDistance, ab::FieldLimits::atLeast(0))
      .field("minSpeedGate", &GunTurret::minSpeedGate)
      .field("maxShootDistance", &GunTurret::maxShootDistance, ab::FieldLimits::atLeast(0))
      .field("forceShootDistance", &GunTurret::forceShootDistance, ab::FieldLimits::atLeast(0))
      .field("maxAmmoCount", &GunTurret::maxAmmoCount, ab::FieldLimits::atLeast(0))
      .field("reloadTime", &GunTurret::reloadTime, ab::FieldLimits::atLeast(0))
      .field("minShootInterval", &GunTurret::minShootInterval, ab::FieldLimits::atLeast(0))
      .field("turretRotateSpeed", &GunTurret::turretRotateSpeed, ab::FieldLimits::atLeast(0))
      .field("turretRotateMultiplier", &GunTurret::turretRotateMultiplier)
      .field("turretYawAxisMaxAngle", &GunTurret::turretYawAxisMaxAngle)
      .field("turretPitchAxisLimitAngle", &GunTurret::turretPitchAxisLimitAngle, ab::FieldLimits::between(-180, 180))
      .field("state", &GunTurret::state)
      .field("ammoCount", &GunTurret::ammoCount)
      .field("shootInterval", &GunTurret::shootInterval);

  // A zero cycle would schedule itself again within the same pass for ever.
  r.component<AA_GUN>("AA_GUN")
      .field("bullet", &AA_GUN::bullet)
      .field("maxBullet", &AA_GUN::maxBullet, ab::FieldLimits::atLeast(0))
      .field("maxShootDistance", &AA_GUN::maxShootDistance)
      .field("minShootAngle", &AA_GUN::minShootAngle)
      .field("maxShootAngle", &AA_GUN::maxShootAngle)
      .field("residueBullets", &AA_GUN::residueBullets)
      .field("fireRate", &AA_GUN::fireRate, ab::FieldLimits::above(0))
      .field("host", &AA_GUN::host)
      .field("referTransform", &AA_GUN::referTransform)
      .field("target_tag", &AA_GUN::target_tag)
      .field("dis", &AA_GUN::dis);

  // The two lists are matched by index, so leaving out a yaw entry in the middle shifts the pairs
  // after it. A pitch part past the end of the yaw list is not turned.
  r.component<EasyTurret>("EasyTurret")
      .field("focusPoint", &EasyTurret::focusPoint)
      .field("turretYawParts", &EasyTurret::turretYawParts)
      .field("turretPitchParts", &EasyTurret::turretPitchParts);

  // Limits are set here for maxDistance and setuptime; the other numbers are declared without a
  // range.
  r.component<MissileLauncher>("MissileLauncher")
      .field("host", &MissileLauncher::host)
      .field("missile", &MissileLauncher::missile)
      .field("pylon", &MissileLauncher::pylon)
      .field("target_tag", &MissileLauncher::target_tag)
      .field("maxDistance", &MissileLauncher::maxDistance, ab::FieldLimits::atLeast(0))
      .field("forceShootDistance", &MissileLauncher::forceShootDistance)
      .field("speedGate", &MissileLauncher::speedGate)
      .field("gciMode", &MissileLauncher::gciMode)
      .field("ammoCount", &MissileLauncher::ammoCount)
      .field("setuptime", &MissileLauncher::setuptime, ab::FieldLimits::atLeast(0))
      .field("ready", &MissileLauncher::ready)
      .field("minPitchAngle", &MissileLauncher::minPitchAngle)
      .field("maxPitchAngle", &MissileLauncher::maxPitchAngle);

  r.component<ShipBase>("ShipBase").field("rig", &ShipBase::rig);
  r.component<StartCall>("StartCall").field("call", &StartCall::call);
  r.component<TANK>("TANK").field("movespeed", &TANK::movespeed).field("Model", &TANK::Model).field("Killer", &TANK::Killer);

  // The key destoryScore is spelled as the member is; content has to use the same spelling.
  r.asset<UnitConfig>("UnitConfig")
      .field("unitType", &UnitConfig::unitType)
      .field("isSpecialUnit", &UnitConfig::isSpecialUnit)
      .field("destoryScore", &UnitConfig::destoryScore)
      .field("cameraOffsetDis", &UnitConfig::cameraOffsetDis)
      .field("battleRank", &UnitConfig::battleRank)
      .field("hpMax", &UnitConfig::hpMax)
      .field("unitModel", &UnitConfig::unitModel)
      .field("unitModelShort", &UnitConfig::unitModelShort);
  r.component<UnitBase>("UnitBase")
      .field("config", &UnitBase::config)
      .field("effectExplode", &UnitBase::effectExplode)
      .field("displayModelHD", &UnitBase::displayModelHD)
      .field("displayModelLOD", &UnitBase::displayModelLOD);

  // One row of the placement table. unitFor compares kind as exact text, so a row with a misspelt
  // kind matches no site and its unit does not appear.
  r.record<GroundUnitChoice>("GroundUnitChoice")
      .field("kind", &GroundUnitChoice::kind)
      .field("team", &GroundUnitChoice::team)
      .field("unit", &GroundUnitChoice::unit);
  // Row order matters: with two turret rows for one team, its first and third turret sites take
  // the first row and its second site the second.
  r.component<GroundForces>("GroundForces").field("units", &GroundForces::units);
}
