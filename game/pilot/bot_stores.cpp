// What is aboard: the carried secondary set, the pylon models, rearming.
#include <algorithm>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/template_prototypes.hpp"
#include "game/combat/unit_health.hpp"
#include "game/pilot/bot_controls.hpp"

using QenPSP::LoadingSecoWeaponType;
using QenPSP::SelectWeapon;

// The one place that maps the loaded slot to its weapon, pylons and capacity, so the three cannot
// disagree. The pointers refer to this object's own members, and any value without a case of its
// own gets the air-to-ground set.
bot_controls::SecoSet bot_controls::secoSet() const {
  switch (loadingSecoWeapon) {
    case LoadingSecoWeaponType::CustomToAirWeapon: return {&customToAirWeapon, &customToAirWeaponPylons, maxCustomToAirWeapon};
    case LoadingSecoWeaponType::CustomUnGuidedWeapon:
      return {&customUnGuidedWeapon, &customUnGuidedWeaponPylons, maxCustomUnGuidedWeapon};
    default: return {&customToGroundWeapon, &customToGroundWeaponPylons, maxCustomToGroundWeapon};
  }
}

const ab::Template* bot_controls::secoWeapon() const { return secoSet().weapon->get(); }
const std::vector<ab::Ref<ab::Entity>>& bot_controls::secoWeaponPylons() const { return *secoSet().pylons; }
int bot_controls::maxSecoWeapon() const { return secoSet().count; }

// A selected weapon with no template counts as zero rounds, whatever its residue says.
int bot_controls::residueSelectWeapons() const {
  if (selectWeapon == SelectWeapon::primaryWeapon && primWeapon) return residuePrimWeapons;
  if (selectWeapon == SelectWeapon::secondWeapon && secoWeapon()) return residueSecoWeapons;
  return 0;
}

// Unlike the count above, a primary selection without a primary weapon falls through to the
// secondary missile.
Missile* bot_controls::selectWeaponMissile() const {
  if (primWeapon && selectWeapon == SelectWeapon::primaryWeapon) return primWeaponMissile.get();
  return secoWeaponMissile.get();
}

ab::Transform* bot_controls::selectWeaponPylonTransform() const {
  const bool primary = selectWeapon == SelectWeapon::primaryWeapon && primWeapon;
  const auto& pylons = primary ? primWeaponPylons : secoWeaponPylons();
  // Rounds leave from the highest index down: with 4 left the pylon is index 3, the same one
  // LaunchMissile uses. At 0 left the index is held at 0, so the first pylon is still returned.
  const size_t index = static_cast<size_t>(std::max((primary ? residuePrimWeapons : residueSecoWeapons) - 1, 0));
  ab::Entity* e = index < pylons.size() ? pylons[index].get() : nullptr;
  return e ? &e->transform() : nullptr;
}

Missile* bot_controls::templateMissile(const ab::Template* t) const {
  return t ? scene().system<TemplatePrototypes>().component<Missile>(t) : nullptr;
}

const Missile* bot_controls::SecoWeaponMissile(LoadingSecoWeaponType slot) const {
  switch (slot) {
    case LoadingSecoWeaponType::CustomToAirWeapon: return templateMissile(customToAirWeapon.get());
    case LoadingSecoWeaponType::CustomToGroundWeapon: return templateMissile(customToGroundWeapon.get());
    case LoadingSecoWeaponType::CustomUnGuidedWeapon: return templateMissile(customUnGuidedWeapon.get());
    default: return nullptr;
  }
}

// The counts are restored before the models are updated, since the update compares and draws from
// them.
void bot_controls::Reload() {
  residueBullets = maxBullet;
  residuePrimWeapons = maxPrimWeapon;
  residueSecoWeapons = maxSecoWeapon();
  residueFlare = maxFlare;
  if (boom_f* h = damageSystem.get()) h->hp = h->hp_max;
  Update_Missile_Model();
}

// Refills only what has run out: 1 missile left of 4 stays 1, while 0 becomes 4. It schedules
// itself again at the end, which keeps the loop going.
void bot_controls::LoopReload() {
  if (residueBullets <= 0) residueBullets = maxBullet;
  if (residuePrimWeapons <= 0) residuePrimWeapons = maxPrimWeapon;
  if (residueSecoWeapons <= 0) residueSecoWeapons = maxSecoWeapon();
  if (residueFlare <= 0) residueFlare = maxFlare;
  Update_Missile_Model();
  schedule(kLoopReload, kLoopReloadPeriod);
}

void bot_controls::Update_Missile_Model() {
  const ShownStores now{residuePrimWeapons, residueSecoWeapons, loadingSecoWeapon};
  // Runs on each launch and reload, so it leaves early when neither count nor the loaded slot
  // changed. A change to the pylon lists alone does not get past this test.
  if (now == shownStores_) return;
  shownStores_ = now;
  auto show = [](const ab::Ref<ab::Entity>& ref, bool on) {
    if (ab::Entity* e = ref.get(); e && e->activeSelf() != on) e->setActive(on);
  };
  for (size_t k = 0; k < primWeaponPylons.size(); ++k) show(primWeaponPylons[k], static_cast<int>(k) < residuePrimWeapons);
  const auto& seco = secoWeaponPylons();
  // All secondary pylons are switched on first, then the carried ones are set by count. With 6
  // pylons, a capacity of 4 and 2 rounds left, 0 and 1 show, 2 and 3 are hidden, and 4 and 5 stay
  // on.
  for (const auto& ref : seco) show(ref, true);
  // The capacity is held at zero or more before the cast, because a negative int would become a
  // huge size_t and make every pylon count as carried.
  const size_t carried = std::min(seco.size(), static_cast<size_t>(std::max(maxSecoWeapon(), 0)));
  for (size_t k = 0; k < carried; ++k) show(seco[k], static_cast<int>(k) < residueSecoWeapons);
}
