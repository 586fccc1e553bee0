// The aircraft controller's fixed step per aircraft, 256 of them: the player's path (sight
// steering to a point, effects, blackout, mass) and a bot's (everything but the decision step,
// which belongs to the bot pilot). The flight models are paused so the clock holds the
// controllers alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/content_startup.hpp"
#include "engine/content/content.hpp"
#include "engine/core/log.hpp"
#include "game/flight/flight_probe.hpp"
#include "game/game_content.hpp"
#include "game/pilot/aim_probe.hpp"

namespace {

constexpr const char* kAircraft = "aircraft/lancer";

std::shared_ptr<const ab::Content> gameContent() {
  static std::shared_ptr<const ab::Content> content = [] {
    ab::log::setStderrLevel(ab::log::Level::Warn);
    ab::ContentStartup startup;
    startup.registerMore = registerGameContent;
    startup.finish = finishGameContent;
    return std::shared_ptr<const ab::Content>(ab::loadContent(ab::findContentDir(), startup));
  }();
  return content;
}

void ControllerStep(benchmark::State& state) {
  const bool player = state.range(1) != 0;
  const int count = static_cast<int>(state.range(0));
  FlightProbe probe(gameContent());
  AimProbe aim(probe);
  aim.setPlayer(player);
  aim.aimAt({30000, 3000, 0});
  ProbeInputs in;
  in.throttle = 1;
  in.holdStick = false;
  probe.setInputs(in);
  if (!probe.start(kAircraft, ProbeStart{}, count) || !aim.controller()) {
    state.SkipWithError("no controller on the aircraft");
    return;
  }
  for (size_t i = 0; i < probe.aircraftCount(); ++i) probe.aircraft(i)->setEnabled(false);
  for (auto _ : state) {
    const double before = probe.flightModelSeconds();
    probe.step();
    state.SetIterationTime(probe.flightModelSeconds() - before);
  }
  state.counters["per_aircraft"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(ControllerStep)->Name("Pilot/ControllerStep/player")->Args({256, 1})->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ControllerStep)->Name("Pilot/ControllerStep/bot")->Args({256, 0})->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
