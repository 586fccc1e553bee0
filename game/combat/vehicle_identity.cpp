/*
 * Passes a vehicle's identity fields on in two ways: start files some of them in a score report,
 * and Identity copies them into a record that AttackerOf and VictimOf can hand out for a damage
 * record. Separately, lateUpdate swaps the full and low-detail bodies held by the health
 * component. It relies on start having set dmg_system and does nothing while that is null.
 */
#include "game/combat/vehicle_identity.hpp"

#include <memory>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/math/vec.hpp"
#include "engine/render/camera.hpp"
#include "game/combat/unit_health.hpp"
#include "game/core/damage.hpp"
#include "game/core/player_score.hpp"

using namespace QenPSP;

void UI::start() {
  // Taken before the scoreboard lookup, because the early returns below would otherwise leave
  // lateUpdate without its health component.
  dmg_system = getComponent<boom_f>();
  ab::Entity* board = scene().findWithTag(kScoreSystemTag);
  if (!board) return;
  inf_bar = board->getComponent<ScoreBoard>();
  ScoreBoard* bar = inf_bar.get();
  if (!bar) return;
  auto report = std::make_shared<Player_Score>();
  report->name = name;
  report->model = model;
  report->team = team;
  bar->GetPlayer(report);
}

UnitIdentity UI::Identity() const {
  UnitIdentity id;
  id.known = true;
  id.name = name;
  id.model = model;
  id.s_model = s_model;
  id.team = team;
  id.price = price;
  id.player = player;
  if (const boom_f* health = getComponent<boom_f>()) id.pilot = health->config.player;
  if (id.pilot == ab::Ref<Player>())  // never set (the record's type is not needed for that)
    if (const AircraftController* c = getComponent<AircraftController>()) id.pilot = c->pilotRecord();
  return id;
}

namespace {
// A known copy wins even while the label still exists, so a record keeps the identity it was made
// with.
UnitIdentity copyOrLabel(const UnitIdentity& copy, const ab::Ref<UI>& label) {
  if (copy.known) return copy;
  const UI* ui = label.get();
  return ui ? ui->Identity() : UnitIdentity{};
}
}  // namespace

UnitIdentity AttackerOf(const Damage& d) { return copyOrLabel(d.killer_identity, d.killer_ui_part); }
UnitIdentity VictimOf(const Damage& d) { return copyOrLabel(d.killed_identity, d.killed_ui_part); }

void UI::lateUpdate() {
  if (!maincamera) maincamera = ab::Camera::main(scene());
  const boom_f* health = dmg_system.get();
  const ab::Camera* cam = maincamera.get();
  if (!health || !cam || health->vehicle_state == VehicleState::Explode) return;
  // With lod_dis at 350, exactly 350 m still counts as near and 351 m as far.
  const bool far = distance(cam->transform().position(), transform().position()) > float(lod_dis);
  // Most frames change nothing: then neither body, cold in memory, is read.
  if (shown_.holds(scene().activeFlagChanges(), far, health->mod_body.id(), health->mod_body_lod.id())) return;
  ab::Entity* low = health->mod_body_lod.get();
  if (!low) {
    shown_.forget();
    return;
  }
  ab::Entity* full = health->mod_body.get();
  // Setting an unchanged state is a no-op, but a write.
  if (low->activeSelf() != far) low->setActive(far);
  // The full body must be the opposite of far, so equality is the state that needs flipping.
  if (full && full->activeSelf() == far) full->setActive(!far);
  // The change count is read afresh, since the setActive calls above may have moved it.
  shown_.remember(scene().activeFlagChanges(), far, low->activeSelf() == far && (!full || full->activeSelf() != far), health->mod_body.id(),
                  health->mod_body_lod.id());
}
