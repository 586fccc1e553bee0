#pragma once
// What the battle benchmarks share: the battle they run, starting it, and the CPU clocks they
// time it on (a thread's own clock leaves out the time other programs take the core away).
#include <benchmark/benchmark.h>
#include <time.h>

#include <string>

#include "engine/core/log.hpp"
#include "game/battle/battle_run.hpp"
#include "game/fx/battle_look.hpp"

namespace benchbattle {

inline double cpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
inline double threadSeconds() { return cpuSeconds(CLOCK_THREAD_CPUTIME_ID); }
inline double threadMs() { return threadSeconds() * 1e3; }

// A full-mode battle of `pilots` (a ground start) that keeps no report.
inline battle::BattleRunOptions fullBattle(int pilots) {
  battle::BattleRunOptions options;
  options.choice.mode = battle::BattleMode::Full;
  options.choice.pilots = pilots;
  options.record = false;
  return options;
}

// The same battle as a window shows it: the look-only updates run, in the map's look.
inline battle::BattleRunOptions drawnBattle(int pilots) {
  battle::BattleRunOptions options = fullBattle(pilots);
  options.framesDrawn = true;
  options.decorate = maplook::addBattleLook;
  return options;
}

// Starts `run` with only warnings logged; false, and the benchmark skipped with the reason, when
// it does not start.
inline bool start(benchmark::State& state, battle::BattleRun& run) {
  ab::log::setStderrLevel(ab::log::Level::Warn);
  std::string error;
  if (run.start(&error)) return true;
  state.SkipWithError(("battle: " + error).c_str());
  return false;
}

}  // namespace benchbattle
