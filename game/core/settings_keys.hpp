#pragma once
// Every key of the persistent store the game uses. Reading a key never written gives 0, 0.0 or "".
#include <string>
#include <string_view>

namespace QenPSP::keys {

inline constexpr std::string_view kFirstTimePlay = "first_time_play";        // int
inline constexpr std::string_view kGlobalVolume = "global_volume";           // float
inline constexpr std::string_view kEngineVolume = "engine_volume";           // float
inline constexpr std::string_view kWeaponVolume = "weapon_volume";           // float
inline constexpr std::string_view kEnvVolume = "env_volume";                 // float
inline constexpr std::string_view kBgmVolume = "bgm_volume";                 // float
inline constexpr std::string_view kMouseSensitivity = "mouse_sensitivity";   // float
inline constexpr std::string_view kTsSensitivity = "ts_sensitivity";         // float
inline constexpr std::string_view kPlayerName = "player_name";               // string
inline constexpr std::string_view kSelectLanguage = "select_language";       // string
inline constexpr std::string_view kLang = "lang";                            // int, index into the hangar's codes
inline constexpr std::string_view kTargetFrame = "target_frame";             // int, frames per second
inline constexpr std::string_view kVerticalSynchronization = "vertical_synchronization";  // int, 1 = on
inline constexpr std::string_view kQualityLevel = "quality_level";           // int
inline constexpr std::string_view kBotCount = "bot_count";                   // int
inline constexpr std::string_view kMaxPlayer = "max_player";                 // int
inline constexpr std::string_view kSpawnDis = "spawn_dis";                   // int, m
inline constexpr std::string_view kSpawnAlt = "spawn_alt";                   // int, m
inline constexpr std::string_view kSpawnCount = "spawn_count";               // int, lives per pilot
inline constexpr std::string_view kSelectPlane = "select_plane";             // int
inline constexpr std::string_view kBattleRank = "battle_rank";               // float
inline constexpr std::string_view kPlayerTeam = "player_team";               // int, 1 ChaGuan, 0 DaFangKuai
inline constexpr std::string_view kMoney = "money";                          // float
inline constexpr std::string_view kHasAircraftsPrefix = "has_aircrafts_";    // float, + catalogue index
inline constexpr std::string_view kCustomWeaponType = "custom_weapon_type";  // int, LoadingSecoWeaponType
inline constexpr std::string_view kLoadout = "loadout";                      // string
inline constexpr std::string_view kAiDifficulty = "ai_difficulty";           // int
// Desktop settings on the same settings screen.
inline constexpr std::string_view kWindowMode = "window_mode";    // int: kWindowed or kFullscreen
inline constexpr int kWindowed = 0;
inline constexpr int kFullscreen = 1;
inline constexpr std::string_view kInvertPitch = "invert_pitch";  // int, 1 = mouse and stick up pitch down
inline constexpr std::string_view kGamepadEnabled = "gamepad_enabled";      // int, 0 = game controllers ignored
inline constexpr std::string_view kGamepadDeadZone = "gamepad_dead_zone";   // float 0..0.5, absent = the key map's

// "has_aircrafts_" followed by the index in decimal.
inline std::string HasAircraftKey(int index) { return std::string(kHasAircraftsPrefix) + std::to_string(index); }

}  // namespace QenPSP::keys
