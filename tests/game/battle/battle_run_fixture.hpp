#pragma once
// A headless battle from the shipped content, started with a chosen set of battle settings.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/content/content.hpp"
#include "game/battle/battle_run.hpp"

class boom_f;
class InfoBar;
class summon;

namespace battle_test {

// The shipped content with every game folder's fields, read once.
std::shared_ptr<const ab::Content> shippedContent();

struct BattleRunTest : ::testing::Test {
  std::unique_ptr<battle::BattleRun> run;

  // Starts a battle; the first frame has run (the first bot exists, the player's not yet).
  void startBattle(const battle::BattleChoice& choice, battle::PlayerSeat seat = battle::PlayerSeat::Straight,
                   uint64_t seed = 1, std::function<void(ab::Store&)> prepare = {},
                   std::vector<int> botAircraft = {});
  void stepSeconds(double seconds);
  // Every aircraft of the scene, active or not, in creation order (ground units stand apart).
  std::vector<boom_f*> allUnits() const;
  InfoBar& bar() const;
  summon& spawner() const;
};

// A custom battle of `pilots` with the given start and lives.
battle::BattleChoice customBattle(int pilots, int spawnDis, int spawnAlt, int lives);

}  // namespace battle_test
