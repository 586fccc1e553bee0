// One fixed step of the whole headless battle: every pilot's aircraft, the spawn system, the
// scoreboard and the physics. A full-mode battle's settings (a ground start) with N pilots; the
// step is timed once every pilot has been spawned and the aircraft are under way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>
#include <string>

#include "engine/app/content_startup.hpp"
#include "engine/content/content.hpp"
#include "engine/core/log.hpp"
#include "game/battle/battle_run.hpp"
#include "game/game_content.hpp"

namespace {

constexpr double kWarmUpSeconds = 10;

std::shared_ptr<const ab::Content> content() { return shippedGameContent(); }

void BattleStep(benchmark::State& state) {
  ab::log::setStderrLevel(ab::log::Level::Warn);
  battle::BattleRunOptions options;
  options.choice.mode = battle::BattleMode::Full;
  options.choice.pilots = static_cast<int>(state.range(0));
  options.record = false;
  battle::BattleRun run(content(), options);
  std::string error;
  if (!run.start(&error)) {
    state.SkipWithError(("battle: " + error).c_str());
    return;
  }
  for (int i = 0; i < int(kWarmUpSeconds / 0.02); ++i) run.step();
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    run.step();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  auto at = [&](double share) { return ms.empty() ? 0 : ms[std::min(ms.size() - 1, size_t(share * double(ms.size() - 1) + 0.5))]; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// Each iteration is one step of the same battle, so the battle moves on while it is timed.
BENCHMARK(BattleStep)->Name("Battle")->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->MinTime(2);
