#include "game/game_content.hpp"

#include "engine/content/content.hpp"

#if __has_include("game/core/core_content.hpp")
#include "game/core/core_content.hpp"
#define AB_GAME_CORE 1
#endif
#if __has_include("game/flight/flight_content.hpp")
#include "game/flight/flight_content.hpp"
#define AB_GAME_FLIGHT 1
#endif
#if __has_include("game/pilot/pilot_content.hpp")
#include "game/pilot/pilot_content.hpp"
#define AB_GAME_PILOT 1
#endif
#if __has_include("game/combat/combat_content.hpp")
#include "game/combat/combat_content.hpp"
#define AB_GAME_COMBAT 1
#endif
#if __has_include("game/sensors/sensors_content.hpp")
#include "game/sensors/sensors_content.hpp"
#define AB_GAME_SENSORS 1
#endif
#if __has_include("game/ground/ground_content.hpp")
#include "game/ground/ground_content.hpp"
#define AB_GAME_GROUND 1
#endif
#if __has_include("game/battle/battle_content.hpp")
#include "game/battle/battle_content.hpp"
#include "game/battle/vehicle_tablet_config.hpp"
#define AB_GAME_BATTLE 1
#endif
#if __has_include("game/control/control_content.hpp")
#include "game/control/control_content.hpp"
#define AB_GAME_CONTROL 1
#endif
#if __has_include("game/hud/hud_content.hpp")
#include "game/hud/hud_content.hpp"
#define AB_GAME_HUD 1
#endif
#if __has_include("game/menus/menus_content.hpp")
#include "game/menus/menus_content.hpp"
#define AB_GAME_MENUS 1
#endif
#if __has_include("game/fx/fx_content.hpp")
#include "game/fx/fx_content.hpp"
#define AB_GAME_FX 1
#endif

void registerGameContent(ab::ContentRegistry& r) {
#ifdef AB_GAME_CORE
  registerCoreContent(r);  // shared enumerations first: the other folders' fields use them
#endif
#ifdef AB_GAME_FLIGHT
  registerFlightContent(r);
#endif
#ifdef AB_GAME_PILOT
  registerPilotContent(r);
#endif
#ifdef AB_GAME_COMBAT
  registerCombatContent(r);
#endif
#ifdef AB_GAME_SENSORS
  registerSensorsContent(r);
#endif
#ifdef AB_GAME_GROUND
  registerGroundContent(r);
#endif
#ifdef AB_GAME_BATTLE
  registerBattleContent(r);
#endif
#ifdef AB_GAME_CONTROL
  registerControlContent(r);
#endif
#ifdef AB_GAME_HUD
  registerHudContent(r);
#endif
#ifdef AB_GAME_MENUS
  registerMenusContent(r);
#endif
#ifdef AB_GAME_FX
  registerFxContent(r);
#endif
  (void)r;
}

void finishGameContent(ab::Content& content, const std::string& contentDir) {
#ifdef AB_GAME_CORE
  resolveLanguageSources(content, contentDir);
#endif
#ifdef AB_GAME_MENUS
  finishMenusContent(content, contentDir);  // after the sources are read
#endif
#ifdef AB_GAME_BATTLE
  rebuildVehicleTablets(content);
#endif
  (void)content;
  (void)contentDir;
}
