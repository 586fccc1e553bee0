#pragma once
// The battle command's report: gathered once from a finished run, printed as text or JSON.
// Everything but the timing lines depends only on the seed and the settings.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <map>

#include "game/battle/battle_record.hpp"

namespace battle {
class BattleRun;
}

struct TeamSample {
  double t = 0;
  int chaGuan = 0;
  int daFangKuai = 0;
};

struct PilotRow {
  std::string name, team, model;
  int kills = 0, deaths = 0, score = 0;
};

struct KillFeedLine {
  double t = 0;
  std::string killer, killed;
};

struct BattleReport {
  std::optional<std::string> winner;  // team name
  double endTime = 0;
  bool ended = false;
  std::vector<TeamSample> teamValues;
  std::vector<PilotRow> pilots;
  std::vector<KillFeedLine> killFeed;
  std::map<std::string, battle::WeaponTally> weapons;
  std::map<std::string, int> crashes;
  int groundKills = 0;    // ground and sea units destroyed
  int killsByGround = 0;  // kills made by ground and sea units
  float money = 0;
  double stepMedianMs = 0, stepP99Ms = 0, stepMaxMs = 0;
  double speed = 0;  // simulated seconds per wall second
  double peakRssMb = 0;
  uint64_t stateHash = 0;
};

// Team values as the two teams see them at this moment.
TeamSample sampleTeams(battle::BattleRun& run);
BattleReport buildReport(battle::BattleRun& run, std::vector<TeamSample> samples, double endTime, bool ended,
                         float moneyPaid);
std::string reportText(const BattleReport& r);
std::string reportJson(const BattleReport& r);
// One JSON object per event, one a line.
std::string eventLines(const std::vector<battle::BattleEvent>& events);
