/*
 * Tells the content registry which members of the menu components can be set from authored
 * content, and under what names. registerMenusContent ties each name to a member pointer, which
 * lets the content's values and references reach the objects built from templates. Members filled
 * at run time are left out and get their values from the scene builders or from other components.
 * finishMenusContent belongs to a later stage: it needs the language tables already read and adds
 * what their check finds to the content's problems.
 */
#include "game/menus/menus_content.hpp"

#include "engine/content/content.hpp"
#include "engine/content/registry.hpp"
#include "game/menus/language_check.hpp"
#include "game/menus/qen_dorpdown.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/widgets.hpp"
#include "game/combat/weapon_system.hpp"
#include "game/control/key_map.hpp"
#include "game/menus/key_bindings_panel.hpp"
#include "game/menus/loadout_manager.hpp"
#include "game/menus/main_ui.hpp"
#include "game/menus/meu.hpp"
#include "game/menus/qen_text.hpp"
#include "game/menus/s_buttom.hpp"
#include "game/menus/settings_screen.hpp"

// The quoted names are what authored content refers to. Renaming a member in C++ is harmless while
// its string stays, but changing a string cuts off content that uses the old name.
void registerMenusContent(ab::ContentRegistry& r) {
  // The registration object is kept in a variable because the inherited fields are added only on a
  // condition, before QENText's own.
  auto text = r.component<QENText>("QENText");
  // The label's own fields (text, style) when the interface module declares them.
  if (r.findType(typeid(ab::Text))) text.inherit<ab::Text>();
  // An authored textIndex replaces the label's authored text at start-up if langConfig is set too;
  // without a language table the authored text stays.
  text.field("langConfig", &QENText::langConfig).field("textIndex", &QENText::textIndex);

  // OptionData is a plain struct inside QENDorpdown, so it is declared as a record, ahead of the
  // component whose `option` field holds one.
  r.record<QENDorpdown::OptionData>("QENDorpdown.OptionData").field("text", &QENDorpdown::OptionData::text);
  r.component<QENDorpdown>("QENDorpdown")
      .field("dropdown", &QENDorpdown::dropdown)
      .field("option", &QENDorpdown::option);

  // `vehicle` and `team` are starting values that Select_Vehicle and Select_Team change later, and
  // select_ui_sp is where the first card is placed. ui_select_buttom is the template copied for
  // each card, while ui_select_buttom_parent is the entity the copies hang under. The camera, the
  // aircraft catalogue and the settings screen are not declared here: BuildHangar sets them once
  // all the templates have been instantiated.
  r.component<main_ui>("main_ui")
      .field("langConfig", &main_ui::langConfig)
      .field("langs", &main_ui::langs)
      .field("vehicle", &main_ui::vehicle)
      .field("team", &main_ui::team)
      .field("text_model", &main_ui::text_model)
      .field("text_info", &main_ui::text_info)
      .field("text_money", &main_ui::text_money)
      .field("text_window_msg", &main_ui::text_window_msg)
      .field("text_rank", &main_ui::text_rank)
      .field("ui_inputfield", &main_ui::ui_inputfield)
      .field("ui_select_window", &main_ui::ui_select_window)
      .field("ui_loading_window", &main_ui::ui_loading_window)
      .field("ui_msg_window", &main_ui::ui_msg_window)
      .field("ui_config_window", &main_ui::ui_config_window)
      .field("ui_maxplayer_inputfield", &main_ui::ui_maxplayer_inputfield)
      .field("ui_winscore_inputfield", &main_ui::ui_winscore_inputfield)
      .field("ui_spawndis_inputfield", &main_ui::ui_spawndis_inputfield)
      .field("ui_spawncount_inputfield", &main_ui::ui_spawncount_inputfield)
      .field("ui_buy_plane_buttom", &main_ui::ui_buy_plane_buttom)
      .field("ui_msg_close_buttom", &main_ui::ui_msg_close_buttom)
      .field("ui_select_buttom_parent", &main_ui::ui_select_buttom_parent)
      .field("ui_select_buttom", &main_ui::ui_select_buttom)
      .field("ui_select_mode_base", &main_ui::ui_select_mode_base)
      .field("blackScreen", &main_ui::blackScreen)
      .field("switchAircraftSetp", &main_ui::switchAircraftSetp)
      .field("select_map", &main_ui::select_map)
      .field("seleDisplayWeapon", &main_ui::seleDisplayWeapon)
      .field("select_ui_sp", &main_ui::select_ui_sp)
      .field("loadoutManager", &main_ui::loadoutManager)
      .field("ui_loadout_window", &main_ui::ui_loadout_window);
  // `host` is not an authored field: Getinfo sets it when the card is made, and overwrites
  // `vehicle` and the texts at the same time.
  r.component<SButtom>("SButtom")
      .field("vehicle", &SButtom::vehicle)
      .field("text_model", &SButtom::text_model)
      .field("text_gold", &SButtom::text_gold);
  // An authored reloadScene lasts only until the scene is assembled, since BuildHangar and
  // buildStartMenuOverlay both replace it with the index of the scene they fill.
  r.component<SettingsScreen>("SettingsScreen")
      .field("langConfig", &SettingsScreen::langConfig)
      .field("reloadScene", &SettingsScreen::reloadScene)
      .field("langSelect", &SettingsScreen::langSelect)
      .field("botCountSelect", &SettingsScreen::botCountSelect)
      .field("uiSettingScreen", &SettingsScreen::uiSettingScreen)
      .field("uiSfxSetting_Engine", &SettingsScreen::uiSfxSetting_Engine)
      .field("uiSfxSetting_Env", &SettingsScreen::uiSfxSetting_Env)
      .field("uiSfxSetting_Weapon", &SettingsScreen::uiSfxSetting_Weapon)
      .field("uiSfxSetting_Bgm", &SettingsScreen::uiSfxSetting_Bgm)
      .field("uiSfxSetting_Game", &SettingsScreen::uiSfxSetting_Game)
      .field("uiConSetting_MouseSensitivity", &SettingsScreen::uiConSetting_MouseSensitivity)
      .field("uiConSetting_TouchScreenSensitivity", &SettingsScreen::uiConSetting_TouchScreenSensitivity)
      .field("uiGfxSetting_TargetFps", &SettingsScreen::uiGfxSetting_TargetFps)
      .field("uiGfxSetting_UseVertSync", &SettingsScreen::uiGfxSetting_UseVertSync)
      .field("uiGfxSetting_QualityLevel", &SettingsScreen::uiGfxSetting_QualityLevel)
      .field("uiGfxSetting_WindowMode", &SettingsScreen::uiGfxSetting_WindowMode)
      .field("uiConSetting_InvertPitch", &SettingsScreen::uiConSetting_InvertPitch)
      .field("keyBindings", &SettingsScreen::keyBindings)
      .field("uiKeyBindingsWindow", &SettingsScreen::uiKeyBindingsWindow);
  r.component<KeyBindingsPanel>("KeyBindingsPanel")
      .field("keyMap", &KeyBindingsPanel::keyMap)
      .field("langConfig", &KeyBindingsPanel::langConfig)
      .field("row", &KeyBindingsPanel::row)
      .field("rowParent", &KeyBindingsPanel::rowParent);
  r.component<LoadoutManager>("LoadoutManager")
      .field("weaponSystem", &LoadoutManager::weaponSystem)
      .field("luiLoadoutDropDown", &LoadoutManager::luiLoadoutDropDown)
      .field("luiLoadoutPanel", &LoadoutManager::luiLoadoutPanel);
  // The colours of the three label styles are overwritten in meu::start, and DrawMenu sets the
  // font sizes of labeltext and labelcolor from the screen height, so authored values for these do
  // not last. settingsScreen is not declared; meu::start looks it up in the scene.
  r.component<meu>("meu")
      .field("labeltext", &meu::labeltext)
      .field("labelcolor", &meu::labelcolor)
      .field("labelred", &meu::labelred)
      .field("langConfig", &meu::langConfig)
      .field("langs", &meu::langs);
}

// The directory is not used, as the check works on the content already in memory.
void finishMenusContent(ab::Content& content, const std::string& /*dir*/) {
  // The check returns its whole list before the first problem is added, so adding to the content
  // does not disturb it. The entries belong to that temporary list and can be moved out.
  for (ab::ContentProblem& p : checkLanguageTables(content)) content.addProblem(std::move(p));
}
