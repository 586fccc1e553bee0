#pragma once
// One pilot to be spawned; copied by value between the pilot, the spawn system and the unit.
#include <string>

#include "engine/core/object.hpp"
#include "game/core/shared_refs.hpp"

namespace QenPSP {

struct PlayerConfig {
  int playerId = 0;    // left 0 by every creator
  int vehicleId = 0;   // catalogue index (player list or bot list); negative spawns nothing
  int spawnCount = 0;  // spawns left; a unit spawned with a negative count stays inactive
  std::string playerName;
  bool isPlayer = false;
  bool initialize = false;  // false: the unit takes vehicleId from its own authored field
  ab::Ref<Player> player;   // empty for bots
};

}  // namespace QenPSP
