// Frame time of the battle map's overview view drawn by the OpenGL renderer at 1280 × 720 (needs
// a display; under Xvfb this is Mesa's software rasteriser), and its ratio to an empty frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/gl/renderer.hpp"
#include "engine/render/gl/window.hpp"
#include "engine/render/render_settings.hpp"
#include "game/fx/map_look_preview.hpp"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kWarmUpFrames = 5;  // uploads happen in the first frames
double gEmptyFrameMs = 0;

class Draw : public ab::FrameHooks {
 public:
  Draw(ab::Renderer& r, ab::Window& w) : r_(r), w_(w) {}
  void draw(ab::Scene& s) override { r_.render(s, w_.drawableWidth(), w_.drawableHeight()); }
  ab::Renderer& r_;
  ab::Window& w_;
};

// Mean frame time in ms; 0 when skipped.
double runFrames(benchmark::State& state, bool withMap) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display");
    return 0;
  }
  auto window = ab::Window::open({"bench", kWidth, kHeight, false});
  if (!window) {
    state.SkipWithError("no OpenGL window");
    return 0;
  }
  window->setVSync(0);
  ab::Engine engine;
  auto settings = std::make_shared<ab::RenderSettings>();
  settings->setScreenSize(window->drawableWidth(), window->drawableHeight());
  engine.setService(settings);
  std::string error;
  if (withMap) {
    if (!maplook::registerMapPreviewScene(engine, ab::findContentDir(), "overview", &error)) {
      state.SkipWithError(error.c_str());
      return 0;
    }
    engine.loadScene(maplook::kMapPreviewSceneIndex);
  } else {
    engine.registerScene(0, "empty", [](ab::Scene&) {});
    engine.loadScene(0);
  }
  ab::Renderer renderer;
  renderer.init();
  Draw hooks(renderer, *window);
  engine.setFrameHooks(&hooks);
  for (int i = 0; i < kWarmUpFrames; ++i) engine.runFrame(1.0f / 60), window->swap();
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engine.runFrame(1.0f / 60);
    window->swap();
    renderer.finish();
    double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(dt);
    total += dt;
  }
  engine.setFrameHooks(nullptr);
  state.counters["terrain_chunks"] = renderer.stats().terrainChunks;
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  return state.iterations() ? total * 1000 / double(state.iterations()) : 0;
}

void emptyFrame(benchmark::State& state) { gEmptyFrameMs = runFrames(state, false); }

void overviewFrame(benchmark::State& state) {
  double ms = runFrames(state, true);
  if (gEmptyFrameMs > 0 && ms > 0) state.counters["ratio_to_empty"] = ms / gEmptyFrameMs;
}

}  // namespace

// The empty frame runs first so the overview can report its ratio.
BENCHMARK(emptyFrame)->Name("World/EmptyFrame1280x720")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(overviewFrame)->Name("World/OverviewFrame1280x720")->UseManualTime()->Unit(benchmark::kMillisecond);
