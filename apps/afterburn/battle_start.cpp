/*
 * Registers the battle scene for the window and, for a quick battle, prepares the store and starts
 * it. The three entry points end in battle::registerBattleScene with the map look as decoration;
 * they differ in the seat and the optional drill. startQuickBattle writes its choices to the
 * engine's Store before registering, so that service must be installed first.
 */
#include "apps/afterburn/battle_start.hpp"

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/storage/store.hpp"
#include "game/battle/battle_run.hpp"
#include "game/battle/chase_view.hpp"
#include "game/core/settings_keys.hpp"
#include "game/fx/battle_look.hpp"
#include "game/hud/hud_drill.hpp"
#include "game/menus/language_choice.hpp"

namespace {

}  // namespace

bool registerWindowBattleScene(ab::Engine& engine, const ab::Content& content, std::string* error) {
  battle::BattleSceneOptions options;
  options.decorate = maplook::addBattleLook;
  return battle::registerBattleScene(engine, content, options, error);
}

// The scene and the store are both looked up before anything is written, so a failure there leaves
// the stored settings as they were.
bool startQuickBattle(ab::Engine& engine, const ab::Content& content, const BattleArgs& args, std::string* error,
                      bool hudDrill) {
  const auto* scene = content.asset<battle::BattleScene>(battle::kBattleSceneId);
  ab::Store* store = engine.service<ab::Store>();
  if (!scene || !store) {
    if (error) *error = "no battle scene in the content\n";
    return false;
  }
  const battle::BattleChoice choice = battleChoice(args);
  battle::writeBattleChoice(*store, choice);
  // The team comes from the command line if given, else from the store, else it is ChaGuan. It is
  // settled before the aircraft, which is chosen for that team.
  const int team = choice.playerTeam.value_or(
      store->has(QenPSP::keys::kPlayerTeam) ? store->getInt(QenPSP::keys::kPlayerTeam)
                                            : QenPSP::Fpp::TeamToInt(QenPSP::Team::ChaGuan));
  battle::choosePlayerAircraft(*store, content, *scene, team);
  SelectStoredLanguage(content, *store);  // the menus that would have chosen it are skipped
  // A negative seed means none was asked for and leaves the generator alone. Zero is a seed like
  // the others.
  if (args.seed >= 0) engine.random().setSeed(uint64_t(args.seed));
  battle::BattleSceneOptions options;
  options.seat = playerSeat(args);
  options.decorate = maplook::addBattleLook;
  if (hudDrill)
    options.decorate = [](ab::Scene& s, const battle::BuiltMap& built, const battle::MapDescription& map) {
      // This lambda replaces the decoration set above, so it has to add the map look itself before
      // the drill entity.
      maplook::addBattleLook(s, built, map);
      s.createEntity("HudDrill")->addComponent<HudDrill>();
    };
  if (!battle::registerBattleScene(engine, content, options, error)) return false;
  engine.loadScene(battle::kBattleSceneIndex);
  return true;
}

// The seat keeps its default here, so no command-line choice reaches a battle started from the
// hangar.
bool registerHangarBattle(ab::Engine& engine, const ab::Content& content, std::string* error) {
  battle::BattleSceneOptions options;
  options.decorate = maplook::addBattleLook;
  return battle::registerBattleScene(engine, content, options, error);
}
