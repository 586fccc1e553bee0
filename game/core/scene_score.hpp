#pragma once
// The per-scene score table of the scene registry; value records that no behaviour fills yet.
#include <vector>

#include "game/core/qen_psp_enums.hpp"

namespace QenPSP {

struct SceneScore {
  int playerId = 0;
  int vehicleId = 0;
  int scoreCount = 0;
  int aircraftKillCount = 0;
  int groundKillCount = 0;
  int deathCount = 0;
};

struct SceneScoreTablet {
  std::vector<SceneScore> scoreTalbet;
};

struct Score {
  int playerId = 0;
  int vehicleId = 0;
  int scoreCount = 0;
  int aircraftKillCount = 0;
  int groundKillCount = 0;
  KillType killType = KillType::Crash;
};

}  // namespace QenPSP
