#pragma once
// The battle's stored parameters: read by the spawn system, the pilot and the scoreboard, and
// written for a battle mode the way the hangar's mode buttons write them.
#include <optional>
#include <string>

namespace ab {
class Store;
}

namespace battle {

enum class BattleMode { Full, Fast, Duel, Custom };

std::optional<BattleMode> battleModeFromName(const std::string& name);

// What a mode button or the custom battle form sets.
struct BattleChoice {
  BattleMode mode = BattleMode::Full;
  int botCount = 0;            // size step of full and fast battles ("bot_count")
  std::optional<int> pilots;   // custom: "max_player"; overrides any mode
  std::optional<int> spawnDis;
  std::optional<int> spawnAlt;
  std::optional<int> lives;
  std::optional<int> playerTeam;  // stored team value (1 ChaGuan, 0 DaFangKuai)
};

// Writes "bot_count", "max_player", "spawn_dis", "spawn_alt", "spawn_count" (and "player_team"
// when chosen) for the choice.
void writeBattleChoice(ab::Store& store, const BattleChoice& choice);

}  // namespace battle

// The stored values, read once where they are needed. A missing store reads every key as 0.
struct BattleSettings {
  int maxPlayer = 0;
  int spawnDis = 0;
  int spawnAlt = 0;
  int spawnCount = 0;
  int playerTeam = 0;
  int selectPlane = 0;
  float battleRank = 0;
  std::string playerName;

  static BattleSettings read(const ab::Store* store);
};
