// The weapon side: selection, the gun cycle, missile, bomb and flare launches.
#include <algorithm>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/nfpp.hpp"
#include "game/combat/unit_health.hpp"
#include "game/core/fpp.hpp"
#include "game/pilot/bot_controls.hpp"
#include "game/sensors/easy_radar.hpp"

using QenPSP::NFpp;
using QenPSP::SelectWeapon;

namespace {
constexpr float kSeekerAngleArgument = 30;  // passed for callers' sake; the check does not read it
constexpr float kMinFireRate = 0.001f;      // s: guards the cycle against a zero rate
constexpr int kMaxShotsPerCycle = 8;
constexpr double kCycleSlack = 1e-6;        // s of rounding in the scene clock
}

void bot_controls::SwitchWeapon(SelectWeapon weaponType) {
  if (weaponType != SelectWeapon::nonSelect) {
    selectWeapon = weaponType;
    return;
  }
  selectWeapon = secoWeapon() && selectWeapon == SelectWeapon::primaryWeapon ? SelectWeapon::secondWeapon
                                                                             : SelectWeapon::primaryWeapon;
}

void bot_controls::CannonFireUpdate() {
  // Scheduled calls run on frames, so "fireRate later" lands on the frame after; keeping the
  // cycle's own clock holds the rate at one shot per fireRate (a long frame fires what it covers).
  const double now = time().time;
  const double period = std::max(fireRate, kMinFireRate);
  if (gunCycleDue_ < 0 || now - gunCycleDue_ > period * kMaxShotsPerCycle) gunCycleDue_ = now;
  for (int shot = 0; shot < kMaxShotsPerCycle && gunCycleDue_ <= now + kCycleSlack; ++shot) {
    if (fire && bullet) CannonFire();
    gunCycleDue_ += period;
  }
  schedule(kCannonFireUpdate, static_cast<float>(std::max(gunCycleDue_ - now, 0.0)));
}

void bot_controls::CannonFire() {
  if (onGround() || residueBullets <= 0 || !alive() || cannons.empty()) return;
  cannonSelectPod = std::clamp(cannonSelectPod, 0, static_cast<int>(cannons.size()) - 1);
  ab::Entity* muzzle = cannons[cannonSelectPod].get();
  if (!muzzle) return;
  NFpp::CannonFire(bullet.get(), &muzzle->transform(), damageSystem.get(), false);
  --residueBullets;
  cannonSelectPod = (cannonSelectPod + 1) % static_cast<int>(cannons.size());
}

void bot_controls::LaunchMissile(float coolDownTime) {
  if (onGround()) return;
  const bool secondary = selectWeapon == SelectWeapon::secondWeapon && secoWeapon();
  const ab::Template* weapon = secondary ? secoWeapon() : primWeapon.get();
  const std::vector<ab::Ref<ab::Entity>>& pylons = secondary ? secoWeaponPylons() : primWeaponPylons;
  int& remaining = secondary ? residueSecoWeapons : residuePrimWeapons;
  if (!weapon || !alive() || remaining < 1 || (!isPlayer && missileCoolDownTime)) return;
  const size_t index = static_cast<size_t>(std::max(remaining - 1, 0));
  ab::Entity* pylon = index < pylons.size() ? pylons[index].get() : nullptr;
  if (!pylon) return;  // content keeps a loaded pylon for every round carried
  --remaining;

  boom_f* health = damageSystem.get();
  const Missile* seeker = templateMissile(weapon);
  const boom_f* candidate = target.get();
  if (seeker && QenPSP::Fpp::isRadarGuide(seeker->guide_type)) {
    const EasyRadar* radar = health ? health->radar.get() : nullptr;
    candidate = radar ? radar->radarTrackTargetInfo.targetGameObject.get() : nullptr;
  }
  QenPSP::Weapon_Config config = NFpp::LaunchRecord(health);
  if (candidate && seeker && seeker->Seeker(health, &pylon->transform(), candidate, kSeekerAngleArgument, true))
    config.target = const_cast<boom_f*>(candidate);
  guideMissile = NFpp::CmdLaunchWeapon(weapon, health, &pylon->transform(), config, false);
  Update_Missile_Model();
  missileCoolDownTime = true;
  if (!isPlayer) schedule(kCoolDownOver, coolDownTime);
}

void bot_controls::LaunchFlare() {
  if (residueFlare <= 0 || !alive()) return;
  --residueFlare;
  boom_f* health = damageSystem.get();
  QenPSP::Weapon_Config config = NFpp::LaunchRecord(health);
  config.root_ui = ui_part;
  config.lunchVelocity = {};  // flares leave with no launch velocity of their own
  ab::Entity* point = flarePylon.get();
  Missile* launched = NFpp::CmdLaunchWeapon(flare.get(), health, point ? &point->transform() : &transform(), config, true);
  if (health) health->flareObject = launched;
}
