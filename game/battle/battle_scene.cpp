/*
 * Turns a BattleScene asset into a live scene. registerBattleScene checks the asset and leaves a
 * callback with the engine, which calls buildBattleScene when the scene is built. The builder
 * creates the map, input layer, scoreboard, catalogue, ground units, spawner and pilot in that
 * order, then hands the spawner pointers to the parts made before it. It dereferences the map
 * unchecked, so a direct caller must pass a config for which battleSceneProblems returns nothing.
 */
#include "game/battle/battle_scene.hpp"

#include <map>
#include <mutex>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "game/battle/info_bar.hpp"
#include "game/battle/map_generator.hpp"
#include "game/battle/player_pilot.hpp"
#include "game/battle/summon.hpp"
#include "game/ground/ground_forces.hpp"

namespace battle {
namespace {

// Generating the terrain is the slow part of a start; every battle on one map shares it.
std::shared_ptr<const HeightMap> heightsOf(const MapDescription& map) {
  static std::mutex lock;
  static std::map<const MapDescription*, std::shared_ptr<const HeightMap>> cache;
  // Held during generation as well, so a second thread asking for the same map waits for the
  // finished heights instead of computing them again. The key is the description's address, so
  // equal maps held in two objects are generated separately.
  std::lock_guard<std::mutex> guard(lock);
  auto& slot = cache[&map];
  if (!slot) slot = std::make_shared<HeightMap>(generateHeightMap(map));
  return slot;
}

// Places the entity at the pose stored in the template's own root. An unset reference gives null,
// which is how the optional parts are left out.
ab::Entity* make(ab::Scene& scene, const ab::TemplateRef& t) {
  return t ? scene.instantiate(*t.get(), t.get()->root.position, t.get()->root.rotation) : nullptr;
}

}  // namespace

// Collects every problem instead of stopping at the first. The input layer and ground units are
// not checked because the builder copes without them.
std::string battleSceneProblems(const BattleScene& c) {
  std::string out;
  if (!c.map) out += "no map\n";
  if (!c.catalogue) out += "no catalogue\n";
  if (!c.spawnSystem) out += "no spawn system\n";
  if (!c.scoreSystem) out += "no score system\n";
  if (!c.pilot) out += "no pilot\n";
  return out;
}

BuiltMap buildBattleScene(ab::Scene& scene, const BattleScene& config, const BattleSceneOptions& options) {
  scene.system<ab::PhysicsWorld>();
  const MapDescription& map = *config.map;
  BuiltMap built = buildBattleMap(scene, map, heightsOf(map), options.collider);

  // The input layer brings its own cameras; without one the scene gets a plain main camera.
  ab::Entity* input = make(scene, config.inputLayer);
  if (input)
    input->setName(kInputLayerName);
  else
    input = scene.createEntity(kInputLayerName);
  // From here on `cam` is never null, which the spawner wiring below relies on. The fog distance
  // sets the far plane only for the camera created here, and only when it is positive.
  auto* cam = input->getComponentInChildren<ab::Camera>(true);
  if (!cam) {
    ab::Entity* camera = scene.createEntity(kCameraName);
    camera->setTag(std::string(ab::kMainCameraTag));
    cam = camera->addComponent<ab::Camera>();
    cam->farClipPlane = map.fogDistance > 0 ? map.fogDistance : cam->farClipPlane;
  }

  // The scoreboard first: every unit's identity files its row with it when it starts.
  ab::Entity* board = make(scene, config.scoreSystem);
  ab::Entity* catalogue = make(scene, config.catalogue);
  ab::Entity* ground = make(scene, config.groundUnits);
  if (GroundForces* forces = ground ? ground->getComponent<GroundForces>() : nullptr) {
    std::vector<GroundSite> sites;
    // Kind and team come from the description and the position from the built map, paired by
    // index. The loop stops at the shorter list: 5 described and 4 built sites place 4.
    for (size_t i = 0; i < map.sites.size() && i < built.sites.size(); ++i)
      sites.push_back({map.sites[i].kind, map.sites[i].team, built.sites[i]});
    forces->place(sites);
  }
  ab::Entity* spawner = make(scene, config.spawnSystem);
  if (summon* s = spawner ? spawner->getComponent<summon>() : nullptr) {
    s->aircraftl = catalogue;
    s->chaAirfield = built.chaAirfield;
    s->dfkAirfield = built.dfkAirfield;
    s->Noobcon = input;
    s->camerabb = &cam->entity();
    s->maincamera = cam;
    s->groundUnits = ground;
    // The seat acts in two places: Bot sets this flag and still gets a pilot entity below, while
    // None leaves the pilot out.
    s->botFliesPlayer = options.seat == PlayerSeat::Bot;
    s->botAircraftChoice = options.botAircraft;
    // The scoreboard and spawner are linked only when both components exist.
    if (InfoBar* bar = board ? board->getComponent<InfoBar>() : nullptr) {
      bar->spawnSystem = s;
      bar->controlSystem = input;
      bar->new_ui = board;
    }
  }
  if (options.seat != PlayerSeat::None) make(scene, config.pilot);
  if (options.decorate) options.decorate(scene, built, map);
  return built;
}

bool registerBattleScene(ab::Engine& engine, const ab::Content& content, const BattleSceneOptions& options,
                         std::string* error, const std::string& id) {
  const BattleScene* config = content.asset<BattleScene>(id);
  std::string problems = config ? battleSceneProblems(*config) : "no BattleScene asset \"" + id + "\"\n";
  if (!problems.empty()) {
    if (error) *error = problems;
    return false;
  }
  // The callback copies the options but keeps a bare pointer to the asset, so the content must
  // outlive the registration.
  engine.registerScene(kBattleSceneIndex, kBattleSceneName,
                       [config, options](ab::Scene& scene) { buildBattleScene(scene, *config, options); });
  return true;
}

}  // namespace battle
