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
#include "game/fx/map_look.hpp"

namespace {

const ab::Vec3 kSunAngles{42, -35, 0};  // deg: the map preview's morning sun

void decorate(ab::Scene& scene, const battle::BuiltMap& built, const battle::MapDescription& map) {
  maplook::addMapLook(scene, built, map);
  scene.createEntity("Sun")->addComponent<ab::Light>()->transform().setRotation(ab::Quat::euler(kSunAngles));
  // Until the scene has the player's input layer and its cameras, a plain chase view follows.
  if (ab::Entity* input = scene.find(battle::kInputLayerName); input && !input->getComponentInChildren<ab::Camera>(true))
    input->addComponent<ChaseView>();
}

}  // namespace

bool registerWindowBattleScene(ab::Engine& engine, const ab::Content& content, std::string* error) {
  battle::BattleSceneOptions options;
  options.decorate = decorate;
  return battle::registerBattleScene(engine, content, options, error);
}

bool startQuickBattle(ab::Engine& engine, const ab::Content& content, const BattleArgs& args, std::string* error) {
  const auto* scene = content.asset<battle::BattleScene>(battle::kBattleSceneId);
  ab::Store* store = engine.service<ab::Store>();
  if (!scene || !store) {
    if (error) *error = "no battle scene in the content\n";
    return false;
  }
  const battle::BattleChoice choice = battleChoice(args);
  battle::writeBattleChoice(*store, choice);
  const int team = choice.playerTeam.value_or(
      store->has(QenPSP::keys::kPlayerTeam) ? store->getInt(QenPSP::keys::kPlayerTeam)
                                            : QenPSP::Fpp::TeamToInt(QenPSP::Team::ChaGuan));
  battle::choosePlayerAircraft(*store, content, *scene, team);
  if (args.seed >= 0) engine.random().setSeed(uint64_t(args.seed));
  battle::BattleSceneOptions options;
  options.seat = playerSeat(args);
  options.decorate = decorate;
  if (!battle::registerBattleScene(engine, content, options, error)) return false;
  engine.loadScene(battle::kBattleSceneIndex);
  return true;
}

bool registerHangarBattle(ab::Engine& engine, const ab::Content& content, std::string* error) {
  battle::BattleSceneOptions options;
  options.decorate = decorate;
  return battle::registerBattleScene(engine, content, options, error);
}
