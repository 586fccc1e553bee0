// Frame time of a 64-pilot battle's world (no interface) drawn by the OpenGL renderer at 1280 × 720
// from the player's chase camera once the fight is under way (needs a display; under Xvfb this is
// Mesa's software rasteriser), at quality level 0 and the default level, each with its ratio to an
// empty frame at the same level. Render/BattleFrame1280x720 times the same with the HUD, early on.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/battle_setup.hpp"
#include "bench/gl_frames.hpp"
#include "engine/app/content_startup.hpp"
#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl/renderer.hpp"
#include "engine/render/gl/window.hpp"
#include "engine/render/light.hpp"
#include "engine/render/render_settings.hpp"
#include "game/battle/battle_run.hpp"
#include "game/battle/chase_view.hpp"
#include "game/fx/battle_look.hpp"
#include "game/game_content.hpp"

namespace {

constexpr int kPilots = 64;
// Long enough for the aircraft to be off the runways and in the fight.
constexpr double kWarmUpSeconds = 40;

double gEmptyFrameMs[ab::kMaxQualityLevel + 1] = {};

std::shared_ptr<const ab::Content> content() { return shippedGameContent(); }

void emptyFrame(benchmark::State& state) {
  const int quality = int(state.range(0));
  ab::Engine engine;
  auto window = benchgl::openWindow(state, engine);
  if (!window) return;
  engine.service<ab::RenderSettings>()->setQualityLevel(quality);
  engine.registerScene(0, "empty", [](ab::Scene&) {});
  engine.loadScene(0);
  ab::Renderer renderer;
  renderer.init();
  gEmptyFrameMs[quality] = benchgl::timeFrames(state, engine, *window, renderer);
}

void battleFrame(benchmark::State& state) {
  const int quality = int(state.range(0));
  battle::BattleRun run(content(), benchbattle::drawnBattle(kPilots));
  if (!benchbattle::start(state, run)) return;
  ab::Engine& engine = run.engine();
  auto window = benchgl::openWindow(state, engine);
  if (!window) return;
  engine.service<ab::RenderSettings>()->setQualityLevel(quality);
  for (int i = 0; i < int(kWarmUpSeconds / 0.02); ++i) run.step();
  ab::Renderer renderer;
  renderer.init();
  const double ms = benchgl::timeFrames(state, engine, *window, renderer);
  state.counters["triangles"] = renderer.stats().triangles;
  state.counters["particles"] = renderer.stats().particles;
  state.counters["entities"] = double(engine.scene().entityCount());
  if (gEmptyFrameMs[quality] > 0 && ms > 0) state.counters["ratio_to_empty"] = ms / gEmptyFrameMs[quality];
}

}  // namespace

// Each empty frame runs before the battle at its level so the battle can report its ratio.
BENCHMARK(emptyFrame)
    ->Name("Render/EmptyFrameAtQuality1280x720")
    ->Arg(0)
    ->Arg(ab::kDefaultQualityLevel)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Frames are slow under software GL: a longer run keeps the mean from resting on a few of them.
BENCHMARK(battleFrame)
    ->Name("Render/BattleSceneFrame1280x720")
    ->Arg(0)
    ->Arg(ab::kDefaultQualityLevel)
    ->MinTime(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
