/*
 * Binds string names to the members of the aircraft controller and the gun bullet, so that content
 * can fill them in. One function does it in a single pass over the registry: the controller's
 * states as an enumeration, then the controller's fields, then the bullet's. Each field pairs a
 * string with a pointer to member, so renaming a member without updating its entry fails to
 * compile, while a changed string compiles and only shows up as a different name in the registry.
 * No aircraft or bullet is created or changed here.
 */
#include "game/pilot/pilot_content.hpp"

#include "engine/content/registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/trail_renderer.hpp"
#include "game/battle/airfield.hpp"
#include "game/combat/bullet.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/flight/nfm.hpp"
#include "game/flight/wing_anim.hpp"
#include "game/fx/qen_audio_control.hpp"
#include "game/pilot/bot_controls.hpp"

// Some fields depend on each other. SearchTarget reads targetPriority and maxSelectDisByUnitType
// as parallel lists and stops at the shorter one, so an extra entry in either is ignored. A pylon
// list needs an entry for each round, because LaunchMissile gives up when the pylon for the
// current count is missing. fireRate is the seconds between shots, not shots per second: 0.1 gives
// ten a second.
void registerPilotContent(ab::ContentRegistry& r) {
  using S = bot_controls::State;
  // The strings repeat the enumerator names exactly, but nothing ties the two together. A state
  // added to the enum needs its own row here to get a registered name.
  r.enumeration<S>("bot_controls.State", {{"State_Idle", S::State_Idle},
                                          {"State_Fight", S::State_Fight},
                                          {"State_Bombing", S::State_Bombing},
                                          {"State_Dodge", S::State_Dodge},
                                          {"State_DodgeMissile", S::State_DodgeMissile},
                                          {"State_Search", S::State_Search},
                                          {"State_RecoverAlt", S::State_RecoverAlt},
                                          {"State_ReturnToBase", S::State_ReturnToBase},
                                          {"State_IdleOnGround", S::State_IdleOnGround},
                                          {"State_Landing", S::State_Landing},
                                          {"State_Takeoff", S::State_Takeoff}});
  using B = bot_controls;
  // The residue counts, blackout and trigger are state, declared so scenarios can read and set them.
  r.component<B>("bot_controls")
      .field("taileffs", &B::taileffs)
      .field("afterburnerEffs", &B::afterburnerEffs)
      .field("moistureEffs", &B::moistureEffs)
      .field("sonicboomCloudEff", &B::sonicboomCloudEff)
      .field("contrailEff", &B::contrailEff)
      .field("engineAudio", &B::engineAudio)
      .field("engineAfterburnedAudio", &B::engineAfterburnedAudio)
      .field("wingEffs", &B::wingEffs)
      .field("isPlayer", &B::isPlayer)
      .field("primTargetTag", &B::primTargetTag)
      .field("targetPriority", &B::targetPriority)
      .field("maxSelectDisByUnitType", &B::maxSelectDisByUnitType)
      .field("maxSelectDisWhenHasGroundWeapon", &B::maxSelectDisWhenHasGroundWeapon)
      .field("fire", &B::fire)
      .field("hasRwr", &B::hasRwr)
      .field("action", &B::action)
      .field("pitch_K", &B::pitch_K)
      .field("yaw_K", &B::yaw_K)
      .field("roll_K", &B::roll_K)
      .field("gears", &B::gears)
      .field("gear_high", &B::gear_high)
      .field("residuePrimWeapons", &B::residuePrimWeapons)
      .field("residueSecoWeapons", &B::residueSecoWeapons)
      .field("residueBullets", &B::residueBullets)
      .field("residueFlare", &B::residueFlare)
      .field("referCannonSight", &B::referCannonSight)
      .field("primWeaponPylons", &B::primWeaponPylons)
      .field("cannons", &B::cannons)
      .field("flarePylon", &B::flarePylon)
      .field("selectWeapon", &B::selectWeapon)
      .field("primWeapon", &B::primWeapon)
      .field("bullet", &B::bullet)
      .field("flare", &B::flare)
      .field("maxPrimWeapon", &B::maxPrimWeapon)
      .field("maxBullet", &B::maxBullet)
      .field("maxFlare", &B::maxFlare)
      .field("fireRate", &B::fireRate)
      .field("customToAirWeaponPylons", &B::customToAirWeaponPylons)
      .field("customToGroundWeaponPylons", &B::customToGroundWeaponPylons)
      .field("customUnGuidedWeaponPylons", &B::customUnGuidedWeaponPylons)
      .field("customToAirWeapon", &B::customToAirWeapon)
      .field("customToGroundWeapon", &B::customToGroundWeapon)
      .field("customUnGuidedWeapon", &B::customUnGuidedWeapon)
      .field("maxCustomToAirWeapon", &B::maxCustomToAirWeapon)
      .field("maxCustomToGroundWeapon", &B::maxCustomToGroundWeapon)
      .field("maxCustomUnGuidedWeapon", &B::maxCustomUnGuidedWeapon)
      .field("loadingSecoWeapon", &B::loadingSecoWeapon)
      .field("airfield", &B::airfield)
      .field("blackoutValue", &B::blackoutValue);
  // These belong to the projectile itself; the gun's timing and ammunition count sit with the
  // controller's fields above.
  r.component<Bullet>("Bullet")
      .field("eff_explode", &Bullet::eff_explode)
      .field("damage", &Bullet::damage)
      .field("speed", &Bullet::speed)
      .field("model", &Bullet::model)
      .field("box", &Bullet::box)
      .field("rigidbody", &Bullet::rigidbody);
}
