// One fixed step of the whole headless battle: every pilot's aircraft, the spawn system, the
// scoreboard and the physics. A full-mode battle's settings (a ground start) with N pilots; the
// step is timed once every pilot has been spawned and the aircraft are under way.
//
// Each step is timed twice: on the wall clock, and on the thread's own CPU clock, which leaves out
// the time other programs on a shared machine take the core away (the *_cpu_ms counters).
// Both step a fixed stretch of battle time after the same warm-up, so a faster or slower build
// times the same steps: Battle/N the 20 s after it (each step one iteration), Battle/minute/N
// one minute, take-offs and the first merge included, for the long tail.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/battle_setup.hpp"
#include "engine/app/content_startup.hpp"
#include "engine/content/content.hpp"
#include "engine/core/log.hpp"
#include "game/battle/battle_run.hpp"
#include "game/game_content.hpp"

namespace {

constexpr double kWarmUpSeconds = 10;
constexpr int kSteps = 1000;        // 20 s of 20 ms steps
constexpr int kMinuteSteps = 3000;  // 60 s

std::shared_ptr<const ab::Content> content() { return shippedGameContent(); }

struct StepTimes {
  std::vector<double> wall, cpu;
  void reserve(size_t n) {
    wall.reserve(n);
    cpu.reserve(n);
  }
  template <class Step> void time(Step&& step) {
    const double c0 = benchbattle::threadMs();
    const auto t0 = std::chrono::steady_clock::now();
    step();
    wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    cpu.push_back(benchbattle::threadMs() - c0);
  }
  static double at(std::vector<double>& ms, double share) {
    if (ms.empty()) return 0;
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, size_t(share * double(ms.size() - 1) + 0.5))];
  }
  void report(benchmark::State& state, bool tail) {
    state.counters["median_ms"] = at(wall, 0.5);
    state.counters["p99_ms"] = at(wall, 0.99);
    state.counters["median_cpu_ms"] = at(cpu, 0.5);
    state.counters["p99_cpu_ms"] = at(cpu, 0.99);
    if (tail) {
      state.counters["p999_cpu_ms"] = at(cpu, 0.999);
      state.counters["max_cpu_ms"] = at(cpu, 1);
    }
  }
};

bool startBattle(benchmark::State& state, battle::BattleRun& run) {
  if (!benchbattle::start(state, run)) return false;
  for (int i = 0; i < int(kWarmUpSeconds / 0.02); ++i) run.step();
  return true;
}

void BattleStep(benchmark::State& state) {
  battle::BattleRun run(content(), benchbattle::fullBattle(static_cast<int>(state.range(0))));
  if (!startBattle(state, run)) return;
  StepTimes times;
  times.reserve(kSteps);
  for (auto _ : state) times.time([&] { run.step(); });
  times.report(state, false);
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate);
}

void BattleMinute(benchmark::State& state) {
  StepTimes times;
  times.reserve(kMinuteSteps);
  for (auto _ : state) {
    battle::BattleRun run(content(), benchbattle::fullBattle(static_cast<int>(state.range(0))));
    if (!startBattle(state, run)) return;
    for (int i = 0; i < kMinuteSteps; ++i) times.time([&] { run.step(); });
  }
  times.report(state, true);
}

}  // namespace

// Each iteration is one step of the same battle, so the battle moves on while it is timed.
BENCHMARK(BattleStep)->Name("Battle")->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(kSteps);
BENCHMARK(BattleMinute)->Name("Battle/minute")->Arg(64)->Arg(256)->Iterations(1)->Unit(benchmark::kMillisecond);
