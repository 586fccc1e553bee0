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

// Bounds on what a typed or hand-edited setting can ask for. Far beyond any battle the game can
// fly, they keep the names table, the team values (lives × half the pilots) and the life count
// inside an int.
inline constexpr int kMostPilots = 1024;
inline constexpr int kMostLives = 1000000;

// "max_player" for a size step of full and fast battles: perStep × (botCount + 1), at most kMostPilots.
int pilotsForSizeStep(int perStep, int botCount);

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

// The stored values, read once where they are needed. A missing store reads every key as 0; the
// pilots and lives are held within 0..kMostPilots and 0..kMostLives.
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
