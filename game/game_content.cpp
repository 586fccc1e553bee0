/*
 * Gathers the folders' field declarations and the steps that need the whole content. The
 * declarations are used for reading the files and the finishing steps work on the result, so
 * shippedGameContent passes both functions to the loader as hooks.
 */
#include "game/game_content.hpp"

#include "engine/app/content_startup.hpp"
#include "engine/content/content.hpp"

#include "game/core/core_content.hpp"
#include "game/flight/flight_content.hpp"
#include "game/combat/combat_content.hpp"
#include "game/sensors/sensors_content.hpp"
#include "game/ground/ground_content.hpp"
#include "game/control/control_content.hpp"
#include "game/battle/battle_content.hpp"
#include "game/battle/roster.hpp"
#include "game/battle/vehicle_tablet_config.hpp"
#include "game/menus/menus_content.hpp"
#include "game/pilot/pilot_content.hpp"
#include "game/fx/fx_content.hpp"
#include "game/hud/hud_content.hpp"

void registerGameContent(ab::ContentRegistry& r) {
  registerCoreContent(r);  // shared enumerations first: the other folders' fields use them
  registerFlightContent(r);
  registerCombatContent(r);
  registerSensorsContent(r);  // adds the radar to the health component
  registerGroundContent(r);
  registerBattleContent(r);
  registerPilotContent(r);  // after the battle folder: the controller names its airfield
  registerControlContent(r);
  registerMenusContent(r);
  registerFxContent(r);
  registerHudContent(r);
}

void finishGameContent(ab::Content& content, const std::string& contentDir) {
  resolveLanguageSources(content, contentDir);
  finishMenusContent(content, contentDir);  // after the sources are read
  rebuildVehicleTablets(content);
  checkFlightContent(content);
  // The roster check returns its findings instead of adding them, so they are moved into the
  // content's problem list here.
  for (ab::ContentProblem& p : checkRosters(content)) content.addProblem(std::move(p));
}

std::shared_ptr<const ab::Content> shippedGameContent() {
  // Loaded on the first call; other threads calling meanwhile wait, and later calls share the same
  // object. If loading throws, the static stays unset and the next call tries again.
  static const std::shared_ptr<const ab::Content> loaded = [] {
    ab::ContentStartup startup;
    startup.registerMore = registerGameContent;
    startup.finish = finishGameContent;
    return std::shared_ptr<const ab::Content>(ab::loadContent(ab::findContentDir(), startup));
  }();
  return loaded;
}
