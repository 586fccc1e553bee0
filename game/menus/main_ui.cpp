/*
 * Runs the hangar's set-up, its per-tick work and its windows. awake binds event names to methods,
 * so widgets and scheduled calls reach the same handlers; start then prepares settings, language,
 * the aircraft catalogue and the selection, in an order where later steps read what earlier ones
 * stored. After that fixedUpdate keeps the money text and the player name in step with the store
 * and drives the fade, which swaps the displayed aircraft at its darkest point. Scene references
 * and the store may be null, so they are tested before use.
 */
#include "game/menus/main_ui.hpp"

#include <any>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/system_language.hpp"
#include "engine/storage/store.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"
#include "game/battle/aircraft_list.hpp"
#include "game/core/fpp.hpp"
#include "game/core/settings_keys.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/combat/weapon_system.hpp"
#include "game/menus/language_choice.hpp"
#include "game/menus/loadout_manager.hpp"
#include "game/menus/number_text.hpp"
#include "game/menus/settings_defaults.hpp"
#include "game/menus/settings_screen.hpp"

using namespace QenPSP;

namespace {

// The argument a widget binding sends: its fixed string, or the widget's own value.
std::string StringArgument(const std::any& a) {
  // any_cast needs the exact type, so a text passed as a const char* does not match std::string
  // and has its own case.
  if (auto* s = std::any_cast<std::string>(&a)) return *s;
  if (auto* c = std::any_cast<const char*>(&a)) return *c;
  return {};
}

int IntArgument(const std::any& a) {
  if (auto* i = std::any_cast<int>(&a)) return *i;
  // Text that is not a whole number becomes -1, which AircraftTemplate treats as no aircraft.
  return ParseWholeInt(StringArgument(a)).value_or(-1);
}

}  // namespace

ab::Store* main_ui::store() const { return Fpp::store(); }

std::string main_ui::Text(std::string_view key) const {
  const MluConfig* lang = langConfig.get();
  return lang ? lang->Load(key) : std::string(MluConfig::kMissing);
}

const ab::Template* main_ui::AircraftTemplate(int number) const {
  if (number < 0 || number >= int(aircrafts.size())) return nullptr;
  return aircrafts[size_t(number)].get();
}

bool main_ui::Owned(int number) const {
  ab::Store* s = store();
  // Without a store nothing is owned.
  return s && s->getFloat(keys::HasAircraftKey(number)) == 1.0f;
}

void main_ui::awake() {
  // Join_Game and Join_Game_E are also scheduled under these names by the join sequence, so
  // binding and schedule share the constants.
  on(std::string(kJoinGame), [this] { Join_Game(); });
  on(std::string(kJoinGameE), [this] { Join_Game_E(); });
  on(std::string(kScreenEvent), ab::Component::Handler([this](const std::any& a) { ScreenButtomEvent(StringArgument(a)); }));
  on("Select_Team", ab::Component::Handler([this](const std::any& a) { Select_Team(IntArgument(a)); }));
  on("Select_Vehicle", ab::Component::Handler([this](const std::any& a) { Select_Vehicle(IntArgument(a)); }));
  on("UI_Open_Select_Window", [this] { UI_Open_Select_Window(); });
  on("UI_Close_Select_Window", [this] { UI_Close_Select_Window(); });
  on("UI_Buy_Vehicle", [this] { UI_Buy_Vehicle(); });
  on("UI_StartGame", [this] { UI_StartGame(); });
  on("UI_SwitchShowInfo", [this] { UI_SwitchShowInfo(); });
  on("Update_Vehicle", [this] { Update_Vehicle(); });
  on("UI_Close_Msg_Window", [this] { UI_Close_Msg_Window(); });
  on("UI_Config_Window", [this] { UI_Config_Window(); });
  on("UI_Loading_Window", [this] { UI_Loading_Window(); });
  on("UI_Loadout_Window", [this] { UI_Loadout_Window(); });
  on("Scroll_Select_Window", ab::Component::Handler([this](const std::any& a) { Scroll_Select_Window(IntArgument(a)); }));
}

void main_ui::start() {
  ab::Store* s = store();
  // On a first run the defaults go in before anything below reads the store, including the
  // language index and the window mode.
  if (s && s->getInt(keys::kFirstTimePlay) == 0) {
    ResetConfig(*s, engine().random(), ab::systemLocale());
    GfxResetConfig(*s);
  }
  // The language is selected before the table is initialized.
  ChangeLanguage();
  if (const MluConfig* lang = langConfig.get()) lang->Initialize();
  Fpp::UpdateGfxSetting();
  if (s) SettingsScreen::ApplyWindowMode(*s, engine());
  if (!settingsScreen) settingsScreen = scene().findComponent<SettingsScreen>();

  if (!aircraftl) {
    if (auto* list = scene().findComponent<AircraftList>()) aircraftl = &list->entity();
  }
  // The combined list defines the vehicle numbers, so it has to be filled before StartSide looks
  // up the stored vehicle.
  if (auto* list = aircraftl ? aircraftl->getComponent<AircraftList>() : nullptr)
    aircrafts = combineTeams(list->cha_aircrafts, list->dfk_aircrafts);

  if (s) {
    vehicle = s->getInt(keys::kSelectPlane);
    // Vehicles 0 and 8 are marked as owned at every start, so the player has them without a
    // purchase.
    s->setFloat(keys::HasAircraftKey(0), 1);
    s->setFloat(keys::HasAircraftKey(8), 1);
  }
  // Needs both the catalogue and `vehicle` from above, and comes before the selection window is
  // filled.
  team = StartSide();
  switchAircraftSetp = 0;
  Update_Select_Window();
  if (s && s->getInt(keys::kTargetFrame) <= kLowestBrokenTargetFrame) GfxResetConfig(*s);
  if (s && s->getString(keys::kPlayerName).empty()) s->setString(keys::kPlayerName, RandomPlayerName(engine().random()));
  // fixedUpdate copies this field into the store every tick. If it were not filled here, the
  // field's initial text would replace the stored name.
  if (auto* field = ui_inputfield.get(); field && s) field->setTextWithoutNotify(s->getString(keys::kPlayerName));
}

// Tries three sources in turn: the displayed aircraft's own side, the stored side, and the current
// value of `team`. Team::Void counts as no answer in the first two.
Team main_ui::StartSide() const {
  // The cards list the side of the aircraft on the stand, the one "player_team" was stored from:
  // after a battle flown for DaFangKuai the hangar comes back on that side, not the authored one.
  if (const ab::Template* t = AircraftTemplate(vehicle))
    if (const UI* id = t->root.prototype<UI>(); id && id->team != Team::Void) return id->team;
  if (ab::Store* s = store(); s && s->has(keys::kPlayerTeam)) {
    const Team stored = Fpp::IntToTeam(s->getInt(keys::kPlayerTeam));
    if (stored != Team::Void) return stored;
  }
  return team;
}

void main_ui::fixedUpdate() {
  ab::Store* s = store();
  if (s) {
    if (auto* money = text_money.get()) money->text = figures::General(s->getFloat(keys::kMoney));
    // The name is saved as it is typed; there is no separate confirm step.
    if (auto* field = ui_inputfield.get()) s->setString(keys::kPlayerName, field->text());
  }
  if (switchAircraftSetp < kFadeEnd) {
    switchAircraftSetp += kFadeStepPerTick;
    // The exact comparison works because the step divides 90: counting 2, 4, 6 from 0 reaches 90
    // on the 45th tick and the end, 180, on the 90th. A step of 4 would jump from 88 to 92 and
    // never swap the aircraft.
    if (switchAircraftSetp == kFadeSwapStep) UpdateVehicle();
  }
  ShowFade();
  // A resized window holds another number of cards: lay them out again so none hangs past the strip.
  if (CardsPerWindow() != cards_per_window_) ShowVisibleCards();
}

void main_ui::ShowFade() {
  constexpr float kDegToRad = 3.14159265358979f / 180.0f;
  // The sine serves as the opacity: 0 at step 0, 1 at step 90 and practically 0 again at 180, so
  // the screen darkens and clears in one curve.
  if (auto* black = blackScreen.get()) black->color = {0, 0, 0, std::sin(float(switchAircraftSetp) * kDegToRad)};
}

void main_ui::ChangeLanguage() {
  if (const MluConfig* lang = langConfig.get()) SelectStoredLanguage(*lang, langs);
}

void main_ui::UI_Open_Select_Window() {
  if (auto* w = ui_select_window.get()) w->setActive(true);
}
void main_ui::UI_Close_Select_Window() {
  if (auto* w = ui_select_window.get()) w->setActive(false);
}

void main_ui::UI_Msg_Window(const std::string& message, bool withCloseButton) {
  if (auto* w = ui_msg_window.get()) w->setActive(true);
  if (auto* t = text_window_msg.get()) t->text = message;
  // The join sequence hides the close button, so its loading message cannot be dismissed with it.
  if (auto* b = ui_msg_close_buttom.get()) b->setActive(withCloseButton);
}

void main_ui::UI_Config_Window() {
  if (auto* w = ui_config_window.get()) w->setActive(true);
  // The fields start from the battle the player set up last.
  ab::Store* s = store();
  if (!s) return;
  auto show = [s](const ab::Ref<ab::TextInput>& field, std::string_view key) {
    // A key that was never stored leaves the field's own text in place.
    if (auto* f = field.get(); f && s->has(key)) f->setTextWithoutNotify(std::to_string(s->getInt(key)));
  };
  // UI_Close_Msg_Window reads the fields back with the same pairs of field and key, the win score
  // field going with kSpawnAlt. Change both places together, or a value will move to another
  // setting.
  show(ui_maxplayer_inputfield, keys::kMaxPlayer);
  show(ui_spawndis_inputfield, keys::kSpawnDis);
  show(ui_winscore_inputfield, keys::kSpawnAlt);
  show(ui_spawncount_inputfield, keys::kSpawnCount);
}
void main_ui::UI_Loading_Window() {
  if (auto* w = ui_loading_window.get()) w->setActive(true);
}

void main_ui::UI_Loadout_Window() {
  ab::Entity* window = ui_loadout_window.get();
  if (!window) return;
  const bool open = !window->activeSelf();
  window->setActive(open);
  // The window has to be active before this call, because RefreshLoadoutEditor returns early for a
  // hidden one.
  if (open) RefreshLoadoutEditor();
}

void main_ui::RefreshLoadoutEditor() {
  // The editor lists the pylons of the copy on display: a new copy (another aircraft, or the
  // first one when the window opened before it stood there) needs dropdowns of its own.
  const ab::Entity* window = ui_loadout_window.get();
  LoadoutManager* editor = loadoutManager.get();
  // A hidden editor is not kept up to date; opening the window rebuilds it.
  if (!window || !window->activeSelf() || !editor) return;
  ab::Entity* shown = select_vehicle.get();
  // With no aircraft on display the editor gets a null system, and Rebuild then just removes the
  // old dropdowns.
  editor->weaponSystem = shown ? shown->getComponent<WeaponSystem>() : nullptr;
  editor->Rebuild();
}
