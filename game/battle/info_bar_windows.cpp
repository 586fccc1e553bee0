// The window events: buttons, keys and timers open and close the battle's windows by name.
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "game/battle/info_bar.hpp"
#include "game/battle/summon.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"

using namespace QenPSP;

namespace {

constexpr float kSelfDestructDamage = 1100;
constexpr const char* kSelfDestructWeapon = "CRASH";

}  // namespace

// An empty window reference is skipped, so a HUD may leave out any of these windows.
void InfoBar::setWindow(const ab::Ref<ab::Entity>& window, bool on) {
  if (ab::Entity* e = window.get()) e->setActive(on);
}

// Names are matched exactly and an unknown one does nothing, so a renamed event must change here
// and at its senders: the keys, the timers and the buttons.
void InfoBar::WindowEnevt(const std::string& event) {
  if (event == "open_score_tablet" || event == "close_score_tablet") {
    const bool open = event == "open_score_tablet";
    // The kill feed and the touch controls give way to the score table while it is open and come
    // back when it closes.
    setWindow(scw_window, open);
    setWindow(kb_kill_bar_base, !open);
    setWindow(touch_ui, !open);
  } else if (event == "open_msg_window") {
    setWindow(msg_window, true);
  } else if (event == "close_msg_window" || event == "respawn" || event == "quit_respawn") {
    setWindow(msg_window, false);
  } else if (event == "yes_msg_window") {
    // Leaves at once, without the kReturnSeconds wait that follows a mission end.
    engine().loadScene(kHangarScene);
  } else if (event == "open_death_window" || event == "close_death_window") {
    setWindow(death_window, event == "open_death_window");
  } else if (event == "open_kill_window" || event == "close_kill_window") {
    setWindow(kill_window, event == "open_kill_window");
  } else if (event == "open_mission_end_window" || event == "close_mission_end_window") {
    setWindow(mission_end_window, event == "open_mission_end_window");
  } else if (event == "open_mission_info_window" || event == "close_mission_info_window") {
    setWindow(mission_info_window, event == "open_mission_info_window");
  } else if (event == "chaguan_spectator" || event == "dafk_spectator") {
    spectate();
  } else if (event == "spectator_return") {
    returnFromSpectator();
  }
}

// Switches the player's aircraft off and marks it as dead, then tells the input layer. The message
// goes out even when there is no aircraft.
void InfoBar::spectate() {
  summon* s = spawnSystem.get();
  if (boom_f* plane = s ? s->playerAircraft() : nullptr) {
    plane->entity().setActive(false);
    plane->vehicle_state = VehicleState::Death;
  }
  if (ab::Entity* input = controlSystem.get()) input->sendMessage(kSpectatorMessage, 1);
}

// Undoes the mark left by spectate, hands the aircraft back to the input layer and then ends it
// through CmdDeath with a record built here. Without an aircraft nothing happens, not even the
// message.
void InfoBar::returnFromSpectator() {
  summon* s = spawnSystem.get();
  boom_f* plane = s ? s->playerAircraft() : nullptr;
  if (!plane) return;
  plane->entity().setActive(false);
  plane->vehicle_state = VehicleState::Alive;
  if (ab::Entity* input = controlSystem.get()) input->sendMessage(summon::kGetPlayerMessage, plane);
  // A label nobody owns takes the blame, so nobody is credited with this end.
  ab::Entity* holder = scene().createEntity("SpectatorReturn", &plane->entity());
  holder->setActive(false);
  auto record = std::make_shared<Damage>();
  record->get_damage = kSelfDestructDamage;
  record->weapon_name = kSelfDestructWeapon;
  record->type = DamagerType::Bullet;
  UI* nobody = holder->addComponent<UI>();
  record->killer_ui_part = nobody;
  // Identities are copied into the record so that it can still describe both sides once their
  // labels are gone.
  record->killer_identity = nobody->Identity();
  record->killed_ui_part = plane->ui_part;
  if (const UI* self = plane->ui_part.get()) record->killed_identity = self->Identity();
  // The aircraft keeps the same shared record that CmdDeath receives, so a later change to it
  // would show in both.
  plane->last_damage = record;
  plane->CmdDeath(record, 0, false);
}
