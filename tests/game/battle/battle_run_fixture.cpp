/*
 * Runs a battle without a window for the tests: startBattle() builds and starts the run,
 * stepSeconds() advances it, and the remaining methods look into its scene. They all go through
 * the run member, so startBattle() has to come first.
 */
#include "tests/game/battle/battle_run_fixture.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "game/battle/info_bar.hpp"
#include "game/battle/summon.hpp"
#include "game/combat/unit_health.hpp"
#include "game/game_content.hpp"

namespace battle_test {

std::shared_ptr<const ab::Content> shippedContent() { return shippedGameContent(); }

void BattleRunTest::startBattle(const battle::BattleChoice& choice, battle::PlayerSeat seat, uint64_t seed,
                                std::function<void(ab::Store&)> prepare, std::vector<int> botAircraft) {
  battle::BattleRunOptions options;
  options.choice = choice;
  options.seat = seat;
  options.seed = seed;
  options.prepare = std::move(prepare);
  options.botAircraft = std::move(botAircraft);
  run = std::make_unique<battle::BattleRun>(shippedContent(), options);
  std::string error;
  // A fatal assertion leaves only this function, so the calling test goes on unless it checks for
  // the failure itself.
  ASSERT_TRUE(run->start(&error)) << error;
}

void BattleRunTest::stepSeconds(double seconds) {
  // Adding 0.5 rounds to the nearest step: a quotient of 99.9999 gives 100 steps, not 99. The loop
  // stops early once the battle is over, so less time than asked may pass.
  const int steps = int(seconds / ab::kFixedStep + 0.5);
  for (int i = 0; i < steps && run->inBattle(); ++i) run->step();
}

std::vector<boom_f*> BattleRunTest::allUnits() const {
  std::vector<boom_f*> out;
  // An entity already marked for destruction can still be in the scene's list, so it is left out
  // here.
  for (const auto& e : run->engine().scene().entities())
    if (boom_f* b = e->getComponent<boom_f>(); b && !e->destroying() && b->unitType == QenPSP::UnitVagueType::Aircraft)
      out.push_back(b);
  return out;
}

InfoBar& BattleRunTest::bar() const { return *run->scoreboard(); }
summon& BattleRunTest::spawner() const { return *run->spawner(); }

battle::BattleChoice customBattle(int pilots, int spawnDis, int spawnAlt, int lives) {
  battle::BattleChoice c;
  c.mode = battle::BattleMode::Custom;
  c.pilots = pilots;
  c.spawnDis = spawnDis;
  c.spawnAlt = spawnAlt;
  c.lives = lives;
  c.playerTeam = 1;  // ChaGuan
  return c;
}

}  // namespace battle_test
