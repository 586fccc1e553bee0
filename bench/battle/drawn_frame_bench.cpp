// The game's own share of a drawn frame: a 64-pilot battle run at 60 frames a second with frames
// drawn (so the look-only updates run: model views, effects, the HUD's targets and labels) from
// the chase camera, but without a renderer or a display. Each iteration is one frame; the scene
// part (fixed steps, frame and late hooks, scheduled calls) is timed on its own, as the GL frame
// benchmarks' scene_ms, and the GUI pass beside it. Needs no GPU, so callgrind can count it.
// Battle/drawnFrame/64/150 starts timing 150 frames in (the GL frame benchmarks' moment: every
// aircraft still on the ground), /64/1200 once the fight is under way. The third number, 1, walks
// a buffer the size of the last-level cache before each frame, as drawing a frame does (render
// targets, the swap's copy, the rasteriser's threads): the game then meets its data cold, which is
// how the GL frame benchmarks find it (their scene_cpu_ms is about three times the warm figure).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/battle_setup.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/battle/battle_run.hpp"
#include "game/fx/battle_look.hpp"
#include "game/game_content.hpp"

namespace {

constexpr int kPilots = 64;
constexpr int kFrames = 1200;  // 20 s at 60 frames a second
constexpr float kFrameDt = 1.0f / 60;
constexpr int kWidth = 1280, kHeight = 720;
constexpr size_t kCacheBytes = size_t(32) << 20;
constexpr size_t kCacheLine = 64;

double mean(const std::vector<double>& ms) {
  double sum = 0;
  for (double v : ms) sum += v;
  return ms.empty() ? 0 : sum / double(ms.size());
}

double median(std::vector<double> ms) {
  if (ms.empty()) return 0;
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

// The headless input and widget frame start, then laps on the thread's CPU clock.
class TimedHooks : public ab::FrameHooks {
 public:
  explicit TimedHooks(ab::Engine& e) : e_(e) {}
  void beginFrame(float) override {
    ab::Input* input = e_.service<ab::Input>();
    if (input) input->newFrame();
    if (auto* ui = e_.service<ab::UiSystem>()) ui->beginFrame(input);
    mark_ = benchbattle::threadMs();
  }
  void draw(ab::Scene&) override { lap(scene); }
  void gui(ab::Scene&) override { lap(gui_); }
  std::vector<double> scene, gui_;

 private:
  void lap(std::vector<double>& into) {
    const double now = benchbattle::threadMs();
    into.push_back(now - mark_);
    mark_ = now;
  }
  ab::Engine& e_;
  double mark_ = 0;
};

void BattleDrawnFrame(benchmark::State& state) {
  battle::BattleRun run(shippedGameContent(), benchbattle::drawnBattle(kPilots));
  if (!benchbattle::start(state, run)) return;
  ab::Engine& engine = run.engine();
  engine.service<ab::RenderSettings>()->setScreenSize(kWidth, kHeight);
  if (auto* ui = engine.service<ab::UiSystem>()) ui->setScreenSize({float(kWidth), float(kHeight)});
  TimedHooks hooks(engine);
  engine.setFrameHooks(&hooks);
  for (int i = 0; i < int(state.range(1)); ++i) engine.runFrame(kFrameDt);
  hooks.scene.clear();
  hooks.gui_.clear();
  hooks.scene.reserve(kFrames);
  hooks.gui_.reserve(kFrames);
  const bool cold = state.range(2) != 0;
  std::vector<unsigned char> evict(cold ? kCacheBytes : 0);
  unsigned sum = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < evict.size(); i += kCacheLine) sum += ++evict[i];
    engine.runFrame(kFrameDt);
  }
  benchmark::DoNotOptimize(sum);
  engine.setFrameHooks(nullptr);
  state.counters["scene_cpu_ms"] = median(hooks.scene);
  state.counters["scene_cpu_mean_ms"] = mean(hooks.scene);
  state.counters["gui_cpu_ms"] = median(hooks.gui_);
}

}  // namespace

BENCHMARK(BattleDrawnFrame)->Name("Battle/drawnFrame")->Args({kPilots, 150, 0})->Args({kPilots, 150, 1})->Args({kPilots, 1200, 0})->Args({kPilots, 1200, 1})->Iterations(kFrames)->Unit(benchmark::kMillisecond);
