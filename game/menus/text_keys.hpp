#pragma once
// Every language-table key the code asks for, in one place, so the content check can prove
// that the table has each of them. Add a key here when code starts to look it up.
#include <array>
#include <string_view>
#include <vector>

namespace text_keys {

// Hangar: selection window, purchase and battle start.
inline constexpr std::string_view kOwn = "ui_own";
inline constexpr std::string_view kPrice = "ui_price";
inline constexpr std::string_view kGold = "ui_gold";
inline constexpr std::string_view kEventHaveNotAircraft = "ui_event_have_not_aircraft";
inline constexpr std::string_view kEventLoadingGame = "ui_event_loading_game";
inline constexpr std::string_view kEventNoEnoughMoney = "ui_event_no_enough_money";

// Hangar: the figures panel.
inline constexpr std::string_view kInfoType = "ui_info_type";
inline constexpr std::string_view kInfoRank = "ui_info_rank";
inline constexpr std::string_view kInfoHp = "ui_info_hp";
inline constexpr std::string_view kInfoWingload = "ui_info_wingload";
inline constexpr std::string_view kInfoTwr = "ui_info_twr";
inline constexpr std::string_view kInfoAratio = "ui_info_aratio";
inline constexpr std::string_view kInfoTurnrate = "ui_info_turnrate";
inline constexpr std::string_view kInfoRollrate = "ui_info_rollrate";
inline constexpr std::string_view kInfoMaxspeedSl = "ui_info_maxspeed_sl";
inline constexpr std::string_view kInfoMaxspeed = "ui_info_maxspeed";
inline constexpr std::string_view kInfoRadar = "ui_info_radar";
inline constexpr std::string_view kInfoHaveNo = "ui_info_have_no";
inline constexpr std::string_view kInfoCannon = "ui_info_cannon";
inline constexpr std::string_view kInfoPrimWeapon = "ui_info_prim_weapon";
inline constexpr std::string_view kInfoHaveNoPrimWeapon = "ui_info_have_no_prim_weapon";
inline constexpr std::string_view kInfoSecoWeapon = "ui_info_seco_weapon";
inline constexpr std::string_view kInfoHaveNoSecoWeapon = "ui_info_have_no_seco_weapon";
inline constexpr std::string_view kInfoWeapon = "ui_info_weapon";
inline constexpr std::string_view kInfoGuideType = "ui_info_guide_type";
inline constexpr std::string_view kInfoGuideMaxlockdis = "ui_info_guide_maxlockdis";
inline constexpr std::string_view kInfoGuideMaxloadout = "ui_info_guide_maxloadout";
inline constexpr std::string_view kInfoGuideFov = "ui_info_guide_fov";
inline constexpr std::string_view kInfoWeaponDamage = "ui_info_weapon_damage";

// The start menu and the settings screen's options filled by code.
inline constexpr std::string_view kMenuTitle = "ui_menu_title";
inline constexpr std::string_view kMenuVersion = "ui_menu_version";
inline constexpr std::string_view kMenuStart = "ui_menu_start";
inline constexpr std::string_view kMenuSettings = "ui_menu_settings";
inline constexpr std::string_view kMenuQuit = "ui_menu_quit";
// Under the version line when the settings store could not be used as it should.
inline constexpr std::string_view kMenuStoreDamaged = "ui_menu_store_damaged";
inline constexpr std::string_view kMenuStoreReadOnly = "ui_menu_store_read_only";
inline constexpr std::string_view kSettingsWindowed = "ui_settings_windowed";
inline constexpr std::string_view kSettingsFullscreen = "ui_settings_fullscreen";
// Followed by a player action's name: the key bindings panel's row label.
inline constexpr std::string_view kActionPrefix = "ui_action_";

// Battle: scoreboard, rewards and mission end.
inline constexpr std::string_view kGameMissionTargetGetScore = "ui_game_mission_target_get_score";
inline constexpr std::string_view kGameMissionSuccess = "ui_game_mission_success";
inline constexpr std::string_view kGameMissionFailed = "ui_game_mission_failed";
inline constexpr std::string_view kGameDestory = "ui_game_destory";
inline constexpr std::string_view kGameHit = "ui_game_hit";
inline constexpr std::string_view kGameKilledby = "ui_game_killedby";
inline constexpr std::string_view kGameCrash = "ui_game_crash";
// The mission target text is split here and the team value put in its place.
inline constexpr std::string_view kIntMarker = "{int}";

inline constexpr std::array kUiKeys = {
    kOwn, kPrice, kGold, kEventHaveNotAircraft, kEventLoadingGame, kEventNoEnoughMoney,
    kInfoType, kInfoRank, kInfoHp, kInfoWingload, kInfoTwr, kInfoAratio, kInfoTurnrate, kInfoRollrate,
    kInfoMaxspeedSl, kInfoMaxspeed, kInfoRadar, kInfoHaveNo, kInfoCannon, kInfoPrimWeapon,
    kInfoHaveNoPrimWeapon, kInfoSecoWeapon, kInfoHaveNoSecoWeapon, kInfoWeapon, kInfoGuideType,
    kInfoGuideMaxlockdis, kInfoGuideMaxloadout, kInfoGuideFov, kInfoWeaponDamage,
    kGameMissionTargetGetScore, kGameMissionSuccess, kGameMissionFailed, kGameDestory, kGameHit,
    kGameKilledby, kGameCrash, kMenuTitle, kMenuVersion, kMenuStart, kMenuSettings, kMenuQuit,
    kMenuStoreDamaged, kMenuStoreReadOnly, kSettingsWindowed, kSettingsFullscreen,
};

// Everything above plus the seeker-kind names that Fpp looks up and the action labels.
std::vector<std::string_view> RequiredKeys();

}  // namespace text_keys
