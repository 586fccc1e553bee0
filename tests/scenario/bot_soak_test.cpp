// Long air-start battles that count how often bots fly into the ground per bot-hour and how
// many terrain escapes they flew. Minutes of simulation: set AFTERBURN_LONG_TESTS=1
// (AFTERBURN_SOAK_SECONDS and AFTERBURN_SOAK_SEEDS size it).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "game/battle/battle_record.hpp"
#include "game/battle/battle_run.hpp"
#include "game/battle/summon.hpp"
#include "game/combat/unit_health.hpp"
#include "game/pilot/bot_controls.hpp"
#include "tests/scenario/battle_fixture.hpp"

namespace {

using State = bot_controls::State;

// A variable that is set but holds no number reads as 0 through atoi; the fallback applies only
// when it is not set at all.
int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v ? std::atoi(v) : fallback;
}

TEST(BotSoak, TerrainCrashesPerBotHourInAirStartBattles) {
  if (!std::getenv("AFTERBURN_LONG_TESTS")) GTEST_SKIP() << "set AFTERBURN_LONG_TESTS=1";
  constexpr double kGoalPerBotHour = 0.1;
  const double seconds = envInt("AFTERBURN_SOAK_SECONDS", 1800);
  const int seeds = envInt("AFTERBURN_SOAK_SEEDS", 4);
  // Low starts over the valley and high ones over the hills, so the ground is near in both.
  const struct {
    int dis, alt;
  } starts[] = {{3000, 300}, {12000, 1500}};
  double botSeconds = 0;
  int terrain = 0, escapes = 0, escapesEnded = 0;
  for (int seed = 1; seed <= seeds; ++seed) {
    // Odd seeds take the high start and even ones the low: seed 1 gives index 1, 12000 and 1500.
    // The default four seeds play each start twice.
    const auto& start = starts[seed % 2];
    battle::BattleRunOptions o = scenario::customBattle(16, start.dis, start.alt, 1000, battle::PlayerSeat::Bot);
    o.seed = static_cast<uint64_t>(seed);
    scenario::Battle b(o);
    ASSERT_TRUE(b.start());
    battle::BattleRun& run = b.run;
    // Lives for one battle only, since its keys are addresses of that battle's components; they
    // are compared, not followed.
    std::map<const bot_controls*, State> last;
    for (int i = 0; i < int(seconds / ab::kFixedStep) && run.inBattle(); ++i) {
      run.step();
      for (const auto& ref : run.spawner()->players) {
        const boom_f* unit = ref.get();
        const bot_controls* c = unit ? unit->getComponent<bot_controls>() : nullptr;
        // Units that are not alive add no bot time, and their state changes go unseen.
        if (!c || unit->vehicle_state != QenPSP::VehicleState::Alive) continue;
        // Each living bot adds one step, so 16 bots alive for 1800 s make 8 bot-hours.
        botSeconds += ab::kFixedStep;
        // The first sight of a bot only stores its state. One already escaping then adds nothing
        // to the begun escapes, though its end is counted.
        auto [it, fresh] = last.emplace(c, c->action);
        if (!fresh && it->second != c->action) {
          escapes += c->action == State::State_RecoverAlt;
          escapesEnded += it->second == State::State_RecoverAlt;
          it->second = c->action;
        }
      }
    }
    const auto& crashes = run.record()->crashes();
    if (auto it = crashes.find("terrain"); it != crashes.end()) terrain += it->second;
  }
  const double botHours = botSeconds / 3600;
  // At 32 bot-hours, 3 crashes give 0.094 and pass, while 4 give 0.125 and fail.
  const double rate = terrain / botHours;
  std::printf("bot-hours %.2f, terrain crashes %d (%.3f per bot-hour), terrain escapes %d, %d of them ended\n", botHours,
              terrain, rate, escapes, escapesEnded);
  EXPECT_LT(rate, kGoalPerBotHour);
}

}  // namespace
