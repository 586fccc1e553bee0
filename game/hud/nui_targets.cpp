// The parts of the HUD that show other units: labels, the mini map and the warning receiver.
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/render/camera.hpp"
#include "game/battle/info_bar.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/fx/qen_audio_control.hpp"
#include "game/hud/hud_layout.hpp"
#include "game/hud/hud_text.hpp"
#include "game/hud/mini_map.hpp"
#include "game/hud/nui.hpp"
#include "game/pilot/bot_controls.hpp"

// Grows both pools until they cover the unit list and drops no entry here, so entry i of either
// pool belongs to unit i. The other passes rely on that shared index and check it against the
// list, since a pool may be longer.
void NUI::CreationObjectSign() {
  const auto* list = units();
  if (!list) return;
  while (picture.labels.size() < list->size()) picture.labels.emplace_back();
  while (picture.mapDots.size() < list->size()) picture.mapDots.emplace_back();
}

void NUI::HudInfo_UpdateTargets() {
  const auto* list = units();
  for (size_t i = 0; i < picture.labels.size(); ++i) {
    HudLabel& l = picture.labels[i];
    const boom_f* u = list && i < list->size() ? (*list)[i].get() : nullptr;
    // Depends on the index alone: with 5 labels and 3 units, labels 3 and 4 are hidden. An empty
    // entry inside the list leaves the root shown, and its name and colour stay as they were.
    l.rootShown = list && i < list->size();
    if (!u || !u->ui_part) continue;
    const UI& id = *u->ui_part;
    l.color = sideColor(id.team);
    l.name = id.name + " (" + (inf_bar ? inf_bar->text(id.model) : std::string("null")) + ")";
  }
}

void NUI::HudInfo() {
  const auto* list = units();
  if (!list || !camera) return;
  const ab::Transform& cam = camera->transform();
  const ab::Vec3 cp = cam.position();
  const ab::Vec3 cf = cam.forward();
  const QenPSP::Team own = playerTeam();
  for (size_t i = 0; i < list->size() && i < picture.labels.size(); ++i) {
    HudLabel& l = picture.labels[i];
    const boom_f* u = (*list)[i].get();
    // Reset before the null check, so a label whose unit is gone doesn't keep the kind of an
    // earlier pass.
    l.kind = hud::LabelKind::None;
    if (!u) continue;
    const ab::Vec3 up = u->transform().position();
    hud::LabelQuery q;
    q.ownAircraft = u == bom_player.get();
    q.alive = u->vehicle_state == QenPSP::VehicleState::Alive;
    q.active = u->entity().activeInHierarchy();
    // The vector runs from the unit to the camera, so a unit dead ahead measures 180 degrees and
    // one straight behind 0. Swapping the operands would turn the front test in labelKind around.
    q.viewAngle = ab::angle(cf, cp - up);
    q.distance = ab::distance(cp, up);
    // A unit without a ui_part counts as no enemy, so the visual range limit doesn't apply to it.
    q.enemy = u->ui_part && u->ui_part->team != own;
    q.ground = u->unitType == QenPSP::UnitVagueType::Ground;
    l.kind = hud::labelKind(q);
    // Text and screen point keep their old values here, so they mean something only while the kind
    // isn't None.
    if (l.kind == hud::LabelKind::None) continue;
    l.dis = hud::distanceText(q.distance);
    l.at = project(up);
  }
}

void NUI::MiniMap_UpdateTargets() {
  const auto* list = units();
  for (size_t i = 0; i < picture.mapDots.size(); ++i) {
    HudMapDot& d = picture.mapDots[i];
    if (!list || i >= list->size()) {
      // A spare dot is blanked through its colour; MiniMap stops at the end of the list and
      // doesn't touch it.
      d.color = {0, 0, 0, 0};
      continue;
    }
    const boom_f* u = (*list)[i].get();
    if (u && u->ui_part) d.color = sideColor(u->ui_part->team);
  }
}

void NUI::MiniMap() {
  const auto* list = units();
  if (!list || !bcn_player) return;
  const ab::Vec3 me = bcn_player->transform().position();
  for (size_t i = 0; i < list->size() && i < picture.mapDots.size(); ++i) {
    const boom_f* u = (*list)[i].get();
    HudMapDot& d = picture.mapDots[i];
    if (!u) continue;
    d.at = hud::miniMapDot(u->transform().position(), me);
    d.shown = hud::miniMapDotShown(d.at);
  }
  picture.mapRotation = bcn_player->transform().localEulerAngles().y;
}

void NUI::RWRUI() {
  bot_controls& c = *bcn_player;
  picture.rwrBase = c.hasRwr;
  if (!c.hasRwr) return;
  picture.wiresShown = solwLoopCycle;
  std::vector<hud::Threat> threats;
  if (bom_player) {
    threats.reserve(bom_player->enemyMissiles.size());
    for (const auto& m : bom_player->enemyMissiles) {
      hud::Threat t;
      if (const Missile* missile = m.get()) {
        // A reference that no longer resolves is still pushed, with exists left false, and rwrPass
        // passes over it.
        t.exists = true;
        t.guiding = missile->guide;
        t.guide = missile->guide_type;
        t.position = missile->transform().position();
      }
      threats.push_back(t);
    }
  }
  const ab::Transform& me = c.transform();
  const hud::RwrPicture pass = hud::rwrPass(threats, look().rwrWires, me.position(), me.forward(), me.right());
  picture.wires = pass.wires;
  // A pass cut short still replaces the wires, but light and volume hold their last values because
  // its warning flag was not worked out.
  if (pass.complete) {
    picture.rwrLight = pass.warning && solwLoopCycle;
    picture.rwrVolume = pass.warning ? 1.0f : 0.0f;
    if (QenAudioControl* a = rwrWarningAudio.get()) a->volume(picture.rwrVolume);
  }
}
