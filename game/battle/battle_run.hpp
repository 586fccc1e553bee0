#pragma once
// A whole battle headless: a fresh engine with the headless services, the settings a mode writes,
// scene 1 from the content, stepped one fixed step at a time and timed. The sim's battle command,
// the scenario tests and the benchmarks run battles through it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/battle_scene.hpp"
#include "game/battle/battle_settings.hpp"
#include "game/core/fpp.hpp"

namespace ab {
class Content;
class Engine;
class Store;
}  // namespace ab
class InfoBar;
class summon;

namespace battle {

class BattleRecord;

struct BattleRunOptions {
  BattleChoice choice;
  PlayerSeat seat = PlayerSeat::Straight;
  uint64_t seed = 1;
  std::string dataDir;  // settings.db lives here; empty keeps the settings in memory
  bool record = true;   // watch the battle for reports (off for benchmarks)
  bool framesDrawn = false;  // something draws the frames (a renderer benchmark): keep the look-only updates
  // Bot-list indices the bots fly instead of a draw, one per team at most (duels between chosen aircraft).
  std::vector<int> botAircraft;
  // Settings written before the mode's (a player's name, money, a chosen aircraft).
  std::function<void(ab::Store&)> prepare;
  // Added to the scene as it is built, after the watching (a window's look: map, sun, views).
  std::function<void(ab::Scene&, const BuiltMap&, const MapDescription&)> decorate;
};

// The player's aircraft for a battle on `team`: the stored choice when it flies for that team,
// else the team's first; "select_plane", "battle_rank" and "player_team" are written for it, and
// a player without a name gets one.
void choosePlayerAircraft(ab::Store& store, const ab::Content& content, const BattleScene& scene, int storedTeam);

class BattleRun {
 public:
  static constexpr int kStartScene = 0;
  static constexpr const char* kStartSceneName = "Start";

  BattleRun(std::shared_ptr<const ab::Content> content, BattleRunOptions options);
  ~BattleRun();

  // Writes the settings and builds the battle; false with the reason in `error`.
  bool start(std::string* error);
  // One fixed step (one frame) of the battle.
  void step();

  ab::Engine& engine() { return *engine_; }
  ab::Store& store() { return *store_; }
  double elapsed() const;  // s of battle time
  bool inBattle() const;   // false once the game went back to scene 0
  InfoBar* scoreboard() const;
  summon* spawner() const;
  BattleRecord* record() const { return record_.get(); }
  // Wall-clock seconds of each step so far.
  const std::vector<double>& stepTimes() const { return stepTimes_; }
  // FNV-1a over every unit's position, rotation, velocity and hit points, in creation order.
  uint64_t stateHash() const;

 private:
  std::shared_ptr<const ab::Content> content_;
  BattleRunOptions options_;
  std::unique_ptr<ab::Engine> engine_;
  std::shared_ptr<ab::Store> store_;
  std::unique_ptr<BattleRecord> record_;
  std::unique_ptr<QenPSP::Fpp::Binding> settings_;  // the typed settings read this run's store
  std::vector<double> stepTimes_;
};

}  // namespace battle
