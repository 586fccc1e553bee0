/*
 * Prepares an aircraft's display copy and reads its armament into plain figures.
 * PrepareDisplayCopy belongs first, because it stores the secondary slot on the controller and
 * ReadArmament looks up the secondary weapon through that slot. Weapon figures are taken from
 * template components, and whatever can't be found stays empty in the result.
 */
#include "game/menus/hangar_armament.hpp"

#include "engine/core/scene.hpp"
#include "game/combat/bullet.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/template_prototypes.hpp"
#include "game/combat/unit_health.hpp"
#include "game/flight/efm.hpp"
#include "game/pilot/bot_controls.hpp"
#include "game/sensors/easy_radar.hpp"

using namespace QenPSP;

namespace {

std::optional<WeaponFigures> FiguresOf(const Missile* m) {
  if (!m) return std::nullopt;
  WeaponFigures w;
  w.model = m->model;
  w.guide_type = m->guide_type;
  w.max_lockdis = m->max_lockdis;
  w.fieldOfView = m->fieldOfView;
  w.damage = m->damage;
  const EFM* fm = m->flightModel.get();
  if (!fm) fm = m->getComponent<EFM>();  // a template copy that never started has not linked it yet
  if (fm) {
    // Without a flight model this flag stays false and the overload stays 0, which tells a reader
    // to disregard that figure.
    w.hasFlightModel = true;
    w.maxOverloadLimit = fm->maxOverloadLimit;
  }
  return w;
}

}  // namespace

float PrepareDisplayCopy(ab::Entity& copy, LoadingSecoWeaponType slot) {
  bot_controls* controls = copy.getComponent<bot_controls>();
  if (!controls) return 0;
  controls->loadingSecoWeapon = slot;
  controls->setEnabled(false);  // it never starts: no steering, no gun cycle, no rearming loop
  if (ab::Entity* gears = controls->gears.get()) gears->setActive(true);
  controls->Reload();
  return controls->gear_high;
}

ArmamentFigures ReadArmament(ab::Entity& copy) {
  ArmamentFigures a;
  if (const boom_f* health = copy.getComponent<boom_f>()) {
    const EasyRadar* radar = health->radar.get();
    // Falls back to a radar component on the copy itself when the health component has no link to
    // one.
    if (!radar) radar = copy.getComponent<EasyRadar>();
    if (radar) a.radarModel = radar->cfg().model;
  }
  const bot_controls* controls = copy.getComponent<bot_controls>();
  // Without a controller the result still carries the radar model, since that was read from the
  // health component above.
  if (!controls) return a;
  auto& prototypes = copy.scene().system<TemplatePrototypes>();
  if (const Bullet* gun = prototypes.component<Bullet>(controls->bullet.get())) a.gunModel = gun->model;
  a.primary = FiguresOf(prototypes.component<Missile>(controls->primWeapon.get()));
  a.maxPrimWeapon = controls->maxPrimWeapon;
  a.secondary = FiguresOf(controls->SecoWeaponMissile(controls->loadingSecoWeapon));
  a.maxSecoWeapon = controls->maxSecoWeapon();
  return a;
}
