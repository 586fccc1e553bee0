// The flight model's fixed step per aircraft, through the engine with real bodies over the flat
// field: in the air, and rolling on the runway with its three ground rays.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/content/content.hpp"
#include "engine/core/log.hpp"
#include "game/flight/flight_probe.hpp"

namespace {

constexpr const char* kAircraft = "aircraft/lancer";

std::unique_ptr<FlightProbe> loadProbe(benchmark::State& state) {
  ab::log::setStderrLevel(ab::log::Level::Warn);
  std::string error;
  auto probe = FlightProbe::load(ab::findContentDir(), error);
  if (!probe) state.SkipWithError(("flight content: " + error).c_str());
  return probe;
}

bool startFlight(FlightProbe& probe, bool onGround, int count) {
  ProbeInputs in;
  in.throttle = onGround ? 0.3f : 0.6f;
  in.gear = onGround;
  in.trim = NFM::TrimMode::onlyPitchTrim;
  probe.setInputs(in);
  ProbeStart start;
  start.alt = 5000;
  start.speed = 220;
  start.onGround = onGround;
  if (!probe.start(kAircraft, start, count)) return false;
  if (onGround) probe.stepSeconds(3);  // down on the wheels and rolling
  return true;
}

// Per aircraft: seconds per item, where an item is one aircraft's step.
void perAircraft(benchmark::State& state, int count) {
  state.counters["per_aircraft"] = benchmark::Counter(static_cast<double>(count),
                                                      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Iteration time: flight-model seconds of one fixed step of all aircraft.
void flightModelStep(benchmark::State& state, bool onGround) {
  auto probe = loadProbe(state);
  if (!probe) return;
  const int count = static_cast<int>(state.range(0));
  if (!startFlight(*probe, onGround, count)) {
    state.SkipWithError("aircraft would not start");
    return;
  }
  for (auto _ : state) {
    // Restart before a rolling aircraft could leave the runway; not timed.
    if (onGround && probe->elapsed() > 20) startFlight(*probe, onGround, count);
    const double before = probe->flightModelSeconds();
    probe->step();
    state.SetIterationTime(probe->flightModelSeconds() - before);
  }
  perAircraft(state, count);
  state.counters["grounded"] = probe->aircraft()->fmState == NFM::FlightModelState::OnGround;
}

// Iteration time: the whole fixed-step frame (flight models, physics, everything).
void engineStep(benchmark::State& state) {
  auto probe = loadProbe(state);
  if (!probe) return;
  const int count = static_cast<int>(state.range(0));
  if (!startFlight(*probe, false, count)) {
    state.SkipWithError("aircraft would not start");
    return;
  }
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    probe->step();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  perAircraft(state, count);
}

}  // namespace

BENCHMARK_CAPTURE(flightModelStep, air, false)->Name("Flight/NFM/Air")->Arg(1)->Arg(16)->Arg(256)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(flightModelStep, ground, true)->Name("Flight/NFM/Ground")->Arg(1)->Arg(16)->Arg(256)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(engineStep)->Name("Flight/EngineStep/Air")->Arg(1)->Arg(256)->UseManualTime()->Unit(benchmark::kMicrosecond);
