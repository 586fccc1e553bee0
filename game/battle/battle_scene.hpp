#pragma once
// The battle scene (index 1) as content: a `BattleScene` asset names the map, the catalogue, the
// spawn system, the scoreboard and the player's pilot, so another battle is another file. The
// builder puts the map into the scene, creates each named entity and connects what the
// components need of each other (airfields, catalogue, input layer).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_refs.hpp"
#include "game/battle/battle_map.hpp"

namespace ab {
class Content;
class Engine;
class Scene;
}  // namespace ab

namespace battle {

inline constexpr int kBattleSceneIndex = 1;
inline constexpr const char* kBattleSceneName = "Battle";
inline constexpr const char* kBattleSceneId = "scenes/battle";
inline constexpr const char* kInputLayerName = "Noobcon";
inline constexpr const char* kCameraName = "Main Camera";

class BattleScene {
 public:
  ab::AssetRef<MapDescription> map;
  ab::TemplateRef catalogue;    // carries AircraftList
  ab::TemplateRef spawnSystem;  // tagged "SpawnSystem", carries summon
  ab::TemplateRef scoreSystem;  // tagged "Score_System", carries InfoBar and its windows
  ab::TemplateRef pilot;        // carries Player
  ab::TemplateRef inputLayer;   // optional: the player's input layer and cameras ("Noobcon")
  ab::TemplateRef groundUnits;  // optional: what exists only in ground-start battles
};

// Who sits in the player's aircraft.
enum class PlayerSeat { None, Straight, Bot };

struct BattleSceneOptions {
  PlayerSeat seat = PlayerSeat::Straight;
  bool collider = true;  // the ground as a collider (off only for pictures that never fly)
  std::vector<int> botAircraft;  // bot-list indices new bots fly instead of a draw (summon::botAircraftChoice)
  // Added after the scene is built: the map's look, the views, anything a window draws.
  std::function<void(ab::Scene&, const BuiltMap&, const MapDescription&)> decorate;
};

// Problems that keep `config` from building, one a line; empty when it can.
std::string battleSceneProblems(const BattleScene& config);

// Registers scene 1 from the asset `id` of `content`. False, with the reason in `error`, when the
// asset is missing or incomplete.
bool registerBattleScene(ab::Engine& engine, const ab::Content& content, const BattleSceneOptions& options,
                         std::string* error, const std::string& id = kBattleSceneId);

// Builds the scene into `scene` now (tests that hold their own engine).
BuiltMap buildBattleScene(ab::Scene& scene, const BattleScene& config, const BattleSceneOptions& options);

}  // namespace battle
