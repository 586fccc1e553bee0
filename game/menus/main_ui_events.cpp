// The hangar's screen events: the mode chooser, the battle modes, the secondary weapon slot, and
// the settings screen's events handed on to it.
#include "game/core/fpp.hpp"
#include "game/menus/main_ui.hpp"
#include "game/menus/settings_screen.hpp"

using namespace QenPSP;

void main_ui::ScreenButtomEvent(const std::string& eventName) {
  if (SettingsScreen* settings = settingsScreen.get(); settings && settings->ScreenButtomEvent(eventName)) return;
  if (eventName == "openModeSelectScreen") {
    if (auto* chooser = ui_select_mode_base.get()) chooser->setActive(true);
  } else if (eventName == "closeModeSelectScreen") {
    if (auto* chooser = ui_select_mode_base.get()) chooser->setActive(false);
  } else if (eventName == "fullMode" || eventName == "fastMode" || eventName == "duelMode") {
    StartBattleMode(eventName);
  } else if (eventName == "switchLoadoutUnGuided") {
    const int slot = static_cast<int>(Fpp::secoWeaponType());
    Fpp::secoWeaponType(static_cast<LoadingSecoWeaponType>(slot > 1 ? 0 : slot + 1));
    RestartFade();
  }
}
