// The bot pilot's own share of a battle: 64 pilots started in the air and fighting, the decision
// step and the half-second threat and target check timed per bot while the battle moves on.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/app/content_startup.hpp"
#include "engine/content/content.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "game/battle/battle_run.hpp"
#include "game/battle/summon.hpp"
#include "game/combat/unit_health.hpp"
#include "game/game_content.hpp"
#include "game/pilot/bot_controls.hpp"

namespace {

constexpr double kWarmUpSeconds = 20;  // the teams have met by then

std::shared_ptr<const ab::Content> content() {
  static std::shared_ptr<const ab::Content> loaded = [] {
    ab::log::setStderrLevel(ab::log::Level::Warn);
    ab::ContentStartup startup;
    startup.registerMore = registerGameContent;
    startup.finish = finishGameContent;
    return std::shared_ptr<const ab::Content>(ab::loadContent(ab::findContentDir(), startup));
  }();
  return loaded;
}

std::vector<bot_controls*> bots(const battle::BattleRun& run) {
  std::vector<bot_controls*> out;
  for (const auto& ref : run.spawner()->players)
    if (boom_f* unit = ref.get())
      if (auto* c = unit->getComponent<bot_controls>(); c && !c->isPlayer) out.push_back(c);
  return out;
}

// Times `work` over every bot once per battle step; the counter is µs per bot.
template <class Work>
void perBot(benchmark::State& state, Work work) {
  battle::BattleRunOptions options;
  options.choice.mode = battle::BattleMode::Custom;
  options.choice.pilots = static_cast<int>(state.range(0));
  options.choice.spawnDis = 4000;
  options.choice.spawnAlt = 4000;
  options.seat = battle::PlayerSeat::Bot;
  options.record = false;
  battle::BattleRun run(content(), options);
  std::string error;
  if (!run.start(&error)) {
    state.SkipWithError(("battle: " + error).c_str());
    return;
  }
  for (int i = 0; i < int(kWarmUpSeconds / 0.02); ++i) run.step();
  double seconds = 0;
  size_t calls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    run.step();
    const std::vector<bot_controls*> list = bots(run);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    for (bot_controls* c : list) work(*c);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    calls += list.size();
  }
  state.counters["us_per_bot"] = calls ? seconds * 1e6 / double(calls) : 0;
}

void DecisionStep(benchmark::State& state) {
  perBot(state, [](bot_controls& c) { c.BotControl(); });
}

void SlowUpdate(benchmark::State& state) {
  perBot(state, [](bot_controls& c) { c.BotSlowCheck(); });
}

}  // namespace

BENCHMARK(DecisionStep)->Name("Pilot/DecisionStep")->Arg(64)->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK(SlowUpdate)->Name("Pilot/SlowUpdate")->Arg(64)->Unit(benchmark::kMicrosecond)->Iterations(1000);
