/*
 * Waits until the HUD has a player aircraft, counts its flight time and then stages the attack in
 * a single fixed step. An enemy aircraft and a weapon are looked up first, and the scene is
 * changed only when both exist. The enemy is then moved, both radars are set to track each other's
 * aircraft, and the missile is launched last, because it relies on that position and lock.
 */
#include "game/hud/hud_drill.hpp"

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/battle/summon.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/nfpp.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/core/fpp.hpp"
#include "game/hud/nui.hpp"
#include "game/pilot/bot_controls.hpp"
#include "game/sensors/easy_radar.hpp"

using QenPSP::UnitVagueType;

// Returns the first match in scene order, not the nearest; units without an identity part are
// skipped.
boom_f* HudDrill::enemyOf(const boom_f& own) const {
  const UI* mine = own.ui_part.get();
  if (!mine) return nullptr;
  for (boom_f* u : scene().findComponents<boom_f>()) {
    const UI* id = u->ui_part.get();
    if (u != &own && id && id->team != mine->team && u->unitType == UnitVagueType::Aircraft) return u;
  }
  return nullptr;
}

// The enemy's own weapon counts only if its root carries a radar-guided `Missile`; otherwise the
// fallback is looked up by name, which gives null without a content service.
const ab::Template* HudDrill::missileOf(const boom_f& enemy) const {
  if (const auto* c = enemy.getComponent<bot_controls>(); c && c->customToAirWeapon)
    if (const ab::TemplateNode* root = &c->customToAirWeapon.get()->root)
      if (const Missile* m = root->prototype<Missile>(); m && QenPSP::Fpp::isRadarGuide(m->guide_type))
        return c->customToAirWeapon.get();
  const auto* content = engine().service<ab::Content>();
  return content ? content->findTemplate(fallbackMissile) : nullptr;
}

void HudDrill::fixedUpdate() {
  if (done_) return;
  NUI* nui = scene().findComponent<NUI>();
  boom_f* own = nui ? nui->bom_player.get() : nullptr;
  if (!own) return;
  flown_ += time().fixedDeltaTime;
  if (flown_ < delay) return;
  boom_f* enemy = enemyOf(*own);
  const ab::Template* weapon = enemy ? missileOf(*enemy) : nullptr;
  if (!enemy || !weapon) return;
  // Set only once enemy and weapon are found, so until then the search repeats each step.
  done_ = true;

  // Ahead of the player and coming at it head-on, so its seeker can take the player.
  const ab::Transform& t = own->transform();
  // The offset is in the aircraft's own axes: by default, 4000 m puts the enemy roughly 210 m
  // above and 556 m right of the nose line.
  const ab::Vec3 dir = t.rotation() * (ab::Quat::euler(-targetElevation, targetBearing, 0) * ab::Vec3::forward());
  ab::Transform& et = enemy->transform();
  et.setPosition(t.position() + dir * targetDistance);
  et.lookAt(t.position());
  // Needs the turn made just before, since the player's speed is applied along the enemy's new
  // nose.
  if (ab::Rigidbody* mine = own->rig.get(); mine && enemy->rig)
    enemy->rig->setVelocity(et.forward() * mine->velocity().length());

  if (EasyRadar* radar = own->radar.get()) {
    radar->selectRadarMode = RadarConfig::RadarMode::STT;
    // Cleared first so that nothing from an earlier track stays beside the new target.
    radar->radarTrackTargetInfo = {};
    radar->radarTrackTargetInfo.targetGameObject = enemy;
  }
  summon::radar_target = enemy;
  // The enemy's own radar holds the player, as a radar-guided launch needs.
  if (EasyRadar* theirs = enemy->radar.get()) {
    theirs->selectRadarMode = RadarConfig::RadarMode::STT;
    theirs->radarTrackTargetInfo = {};
    theirs->radarTrackTargetInfo.targetGameObject = own;
  }
  QenPSP::NFpp::LaunchMissile(weapon, &enemy->entity(), own, enemy);
}
