// Buying aircraft, the battle modes, the custom battle window and the join sequence.
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/storage/store.hpp"
#include "engine/ui/text_input.hpp"
#include "game/battle/battle_settings.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/core/settings_keys.hpp"
#include "game/menus/main_ui.hpp"
#include "game/menus/number_text.hpp"
#include "game/menus/text_keys.hpp"

using namespace QenPSP;

namespace {

struct BattlePreset {
  std::string_view event;
  int playersPerBotStep;  // "max_player" = this × ("bot_count" + 1); 0: a fixed number
  int fixedPlayers;
  int spawnDis, spawnAlt, spawnCount;
};

// A zero step selects the fixed number, so duelMode always stores 2 players, while the other two
// modes scale with the stored bot count.
constexpr BattlePreset kPresets[] = {
    {"fullMode", 16, 0, 0, 0, 30},
    {"fastMode", 8, 0, 25000, 6000, 10},
    {"duelMode", 0, 2, 3000, 100, 10},
};

void StoreTypedInt(ab::Store& store, std::string_view key, const ab::Ref<ab::TextInput>& field) {
  // Empty or non-numeric text leaves the stored value unchanged.
  if (const ab::TextInput* f = field.get())
    if (std::optional<int> v = ParseWholeInt(f->text())) store.setInt(key, *v);
}

}  // namespace

void main_ui::UI_Buy_Vehicle() {
  ab::Store* s = store();
  const ab::Template* t = AircraftTemplate(vehicle);
  const UI* id = t ? t->root.prototype<UI>() : nullptr;
  if (s && id) {
    const float price = id->price;
    const float money = s->getFloat(keys::kMoney);
    if (money > price) {
      s->setFloat(keys::HasAircraftKey(vehicle), 1);
      s->setFloat(keys::kMoney, money - price);
    } else {
      UI_Msg_Window(Text(text_keys::kEventNoEnoughMoney), true);
    }
  }
  // Runs whether or not the purchase succeeded. The fade calls UpdateVehicle at its midpoint, and
  // the cards are cleared before they are laid out again.
  RestartFade();
  Clear_Select_Window_Buttoms();
  Update_Select_Window();
}

void main_ui::UI_StartGame() {
  // Each battle mode also starts through here, so the ownership test covers them too.
  if (!Owned(vehicle)) {
    UI_Msg_Window(Text(text_keys::kEventHaveNotAircraft), true);
    return;
  }
  Join_Game();
}

// Runs more than once per join, with select_map marking the pass. The first call finds 0, picks a
// non-zero map and schedules itself one second later. The next finds the map set, shows the
// loading message and schedules Join_Game_E 2.5 seconds on, about 3.5 seconds after the start. It
// keeps rescheduling itself, which is why Join_Game_E begins with cancelAll.
void main_ui::Join_Game() {
  UI_Loading_Window();
  if (select_map != 0) {
    UI_Msg_Window(Text(text_keys::kEventLoadingGame), false);
    schedule(kJoinGameE, kJoinLoadDelay);
  }
  select_map = engine().random().range(1, 4);
  schedule(kJoinGame, kJoinDelay);
}

void main_ui::Join_Game_E() {
  cancelAll();  // the scene ends; nothing of the sequence may run again
  if (engine().loadScene(kBattleScene)) return;
  // A build without the battle scene: back to the hangar instead of loading forever.
  ab::log::warn("hangar: there is no battle scene to load");
  if (auto* w = ui_loading_window.get()) w->setActive(false);
  if (auto* w = ui_msg_window.get()) w->setActive(false);
  // Back to 0, so that the next attempt begins with the first pass again.
  select_map = 0;
}

void main_ui::StartBattleMode(std::string_view mode) {
  ab::Store* s = store();
  for (const BattlePreset& p : kPresets) {
    if (p.event != mode) continue;
    if (s) {
      const int players =
          p.playersPerBotStep ? battle::pilotsForSizeStep(p.playersPerBotStep, s->getInt(keys::kBotCount)) : p.fixedPlayers;
      // The settings are stored before UI_StartGame, and they stay stored even if it refuses an
      // aircraft that is not owned.
      s->setInt(keys::kMaxPlayer, players);
      s->setInt(keys::kSpawnDis, p.spawnDis);
      s->setInt(keys::kSpawnAlt, p.spawnAlt);
      s->setInt(keys::kSpawnCount, p.spawnCount);
    }
    ScreenButtomEvent("closeModeSelectScreen");
    UI_StartGame();
    // A mode name that matches no preset falls out of the loop and does nothing.
    return;
  }
}

void main_ui::UI_Close_Msg_Window() {
  // One close action serves both windows, so it hides the message and the battle set-up together.
  if (auto* w = ui_msg_window.get()) w->setActive(false);
  if (auto* w = ui_config_window.get()) w->setActive(false);
  ab::Store* s = store();
  if (!s) return;
  // The values are saved on closing, with the same pairs of field and key that UI_Config_Window
  // uses to show them.
  StoreTypedInt(*s, keys::kMaxPlayer, ui_maxplayer_inputfield);
  StoreTypedInt(*s, keys::kSpawnDis, ui_spawndis_inputfield);
  StoreTypedInt(*s, keys::kSpawnAlt, ui_winscore_inputfield);
  StoreTypedInt(*s, keys::kSpawnCount, ui_spawncount_inputfield);
}
