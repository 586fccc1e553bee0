// Frame time of the battle map's overview view drawn by the OpenGL renderer at 1280 × 720 (needs
// a display; under Xvfb this is Mesa's software rasteriser), and its ratio to an empty frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/gl_frames.hpp"
#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/gl/renderer.hpp"
#include "engine/render/gl/window.hpp"
#include "engine/render/render_settings.hpp"
#include "game/fx/map_look_preview.hpp"

namespace {

double gEmptyFrameMs = 0;

// Mean frame time in ms; 0 when skipped.
double runFrames(benchmark::State& state, bool withMap) {
  ab::Engine engine;
  auto window = benchgl::openWindow(state, engine);
  if (!window) return 0;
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
  double ms = benchgl::timeFrames(state, engine, *window, renderer);
  state.counters["terrain_chunks"] = renderer.stats().terrainChunks;
  return ms;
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
