#pragma once
// A whole battle from the shipped content, headless: started with the chosen settings and stepped
// by fixed steps while it lasts (the hangar's scene loading ends it).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/core/time.hpp"
#include "game/battle/battle_run.hpp"
#include "game/game_content.hpp"

namespace scenario {

// A custom battle of `pilots` (the player's seat included) with the given start and lives.
inline battle::BattleRunOptions customBattle(int pilots, int spawnDis, int spawnAlt, int lives,
                                             battle::PlayerSeat seat = battle::PlayerSeat::Straight,
                                             std::optional<int> playerTeam = {}) {
  battle::BattleRunOptions o;
  o.choice.mode = battle::BattleMode::Custom;
  o.choice.pilots = pilots;
  o.choice.spawnDis = spawnDis;
  o.choice.spawnAlt = spawnAlt;
  o.choice.lives = lives;
  o.choice.playerTeam = playerTeam;
  o.seat = seat;
  return o;
}

struct Battle {
  battle::BattleRun run;

  explicit Battle(battle::BattleRunOptions o) : run(shippedGameContent(), std::move(o)) {}
  // Builds the scene; a failure is reported with the runner's reason.
  [[nodiscard]] bool start() {
    std::string error;
    const bool ok = run.start(&error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }
  static int steps(double seconds) { return int(seconds / ab::kFixedStep + 0.5); }
  void seconds(double s) {
    for (int i = 0; i < steps(s) && run.inBattle(); ++i) run.step();
  }
  // Steps until `until()` holds (true) or `limit` seconds have passed or the battle ended (false).
  template <class Until>
  bool stepUntil(double limit, Until until) {
    for (int i = 0; i < steps(limit) && run.inBattle(); ++i) {
      run.step();
      if (until()) return true;
    }
    return false;
  }
};

}  // namespace scenario
