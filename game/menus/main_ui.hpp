#pragma once
// `main_ui`: the hangar (scene 0). One aircraft at a time on the display stand with its figures,
// the chosen side's aircraft as cards with their prices, purchase with battle money, the battle
// modes and the custom battle window, the join sequence that loads the battle, and the settings
// screen. Every persistent value lives in the store; every word comes from the language table.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/math/vec.hpp"
#include "game/core/mlu_config.hpp"
#include "game/core/qen_psp_enums.hpp"
#include "game/menus/figures_panel.hpp"

namespace ab {
class Camera;
class RawImage;
class Store;
class Text;
class TextInput;
}  // namespace ab
class SButtom;
class SettingsScreen;
class LoadoutManager;

class main_ui : public ab::Component {
 public:
  static constexpr int kFadeEnd = 180;        // the fade runs 0..180 degrees of a sine
  static constexpr int kFadeStepPerTick = 2;
  static constexpr int kFadeSwapStep = 90;    // fully dark: the displayed aircraft is swapped
  static constexpr float kSelectButtonSpacing = 300;  // units between cards
  static constexpr float kSelectContentHeight = 160;
  static constexpr float kJoinDelay = 1.0f;         // s
  static constexpr float kJoinLoadDelay = 2.5f;     // s
  static constexpr int kBattleScene = 1;
  static constexpr float kCameraDistanceFactor = -5;
  static constexpr std::string_view kJoinGame = "Join_Game";
  static constexpr std::string_view kJoinGameE = "Join_Game_E";
  static constexpr std::string_view kScreenEvent = "ScreenButtomEvent";

  ab::AssetRef<MluConfig> langConfig;
  std::vector<std::string> langs;  // language codes by the stored "lang" index
  std::vector<ab::TemplateRef> aircrafts;  // the catalogue's player list; the index is the vehicle number
  ab::Ref<ab::Camera> camera;
  std::vector<ab::Ref<SButtom>> select_window_buttoms;
  int vehicle = 0;
  ab::Ref<ab::Entity> select_vehicle;
  QenPSP::Team team = QenPSP::Team::ChaGuan;
  ab::Ref<ab::Text> text_model, text_info, text_money, text_window_msg;
  ab::Ref<ab::Text> text_rank;  // the battle rank of the aircraft on display, beside the money
  ab::Ref<ab::TextInput> ui_inputfield;
  ab::Ref<ab::Entity> ui_select_window, ui_loading_window, ui_msg_window, ui_config_window;
  ab::Ref<ab::TextInput> ui_maxplayer_inputfield, ui_winscore_inputfield, ui_spawndis_inputfield,
      ui_spawncount_inputfield;
  ab::Ref<ab::Entity> ui_buy_plane_buttom, ui_msg_close_buttom;
  ab::Ref<ab::Entity> ui_select_buttom_parent;
  ab::TemplateRef ui_select_buttom;
  ab::Ref<ab::Entity> ui_select_mode_base;
  ab::Ref<ab::RawImage> blackScreen;
  int switchAircraftSetp = 0;
  int select_map = 0;
  ab::Ref<ab::Entity> aircraftl;
  QenPSP::SelectWeapon seleDisplayWeapon = QenPSP::SelectWeapon::primaryWeapon;
  ab::Vec3 select_ui_sp{205, 0, 0};
  // Cards of a long side list show a window's width at a time, from this one (in side order).
  int select_first_card = 0;

  ab::Ref<SettingsScreen> settingsScreen;  // found in the scene when not authored
  ab::Ref<LoadoutManager> loadoutManager;  // edits the pylons of the aircraft on display
  ab::Ref<ab::Entity> ui_loadout_window;

  void UI_Open_Select_Window();
  void UI_Close_Select_Window();
  void Select_Team(int side);
  void Select_Vehicle(int number);
  void UI_Buy_Vehicle();
  void UI_StartGame();
  void UI_SwitchShowInfo();
  void Update_Vehicle();
  void UI_Msg_Window(const std::string& message, bool withCloseButton);
  void UI_Close_Msg_Window();
  void UI_Config_Window();
  void UI_Loading_Window();
  // Shows or hides the loadout editor; opening it lists the pylons of the aircraft on display.
  void UI_Loadout_Window();
  void Update_Select_Window();
  void Clear_Select_Window_Buttoms();
  // Moves the visible cards by a window's width: -1 back, 1 on.
  void Scroll_Select_Window(int direction);
  // How many cards the selection window shows at once.
  int CardsPerWindow() const;
  void UpdateVehicle();
  void Join_Game();
  void Join_Game_E();
  void ScreenButtomEvent(const std::string& eventName);
  void ChangeLanguage();

  // The language table's text of `key` ("null" when missing or without a table).
  std::string Text(std::string_view key) const;
  // The template of vehicle `number`, or nullptr beyond the catalogue.
  const ab::Template* AircraftTemplate(int number) const;
  bool Owned(int number) const;  // stored ownership is 1
  // The side the selection window opens on: that of the aircraft on display.
  QenPSP::Team StartSide() const;
  // The figures of the aircraft on display (empty without one).
  const figures::AircraftFigures& DisplayedFigures() const { return shown_; }

 protected:
  void awake() override;
  void start() override;
  void fixedUpdate() override;

 private:
  ab::Store* store() const;
  void StartBattleMode(std::string_view mode);
  void RestartFade() { switchAircraftSetp = 0; }
  void ShowFade();
  void RefreshPanel();
  void ShowVisibleCards();
  void RefreshLoadoutEditor();

  figures::AircraftFigures shown_;
  int cards_per_window_ = 0;  // what the strip held when the cards were last laid out
};
