// Frame time of a 64-pilot battle seen from the chase camera with the HUD drawn, at 1280 × 720 by
// the OpenGL renderer (under Xvfb: Mesa's software rasteriser), at quality level 0 and at the
// default level, each with its ratio to an empty frame of the same level. The same battle with
// only its interface drawn (no 3D world) prices the HUD, labels, scope and map on their own.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "bench/battle_setup.hpp"
#include "bench/gl_frames.hpp"
#include "engine/app/content_startup.hpp"
#include "engine/app/store_service.hpp"
#include "engine/audio/audio.hpp"
#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/render/gl/renderer.hpp"
#include "engine/render/gl/window.hpp"
#include "engine/render/light.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/storage/store.hpp"
#include "engine/ui/ui_renderer.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/battle/battle_run.hpp"
#include "game/battle/battle_scene.hpp"
#include "game/battle/chase_view.hpp"
#include "game/core/fpp.hpp"
#include "game/core/settings_keys.hpp"
#include "game/fx/battle_look.hpp"
#include "game/game_content.hpp"

namespace {

constexpr int kPilots = 64;
constexpr int kSpawnFrames = 150;  // one bot per frame, then the player
double gEmptyMs[ab::kMaxQualityLevel + 1] = {};

std::shared_ptr<const ab::Content> content() { return shippedGameContent(); }

using Clock = std::chrono::steady_clock;

// Where a frame's main-thread time goes, summed over the timed frames (s).
struct Phases {
  double scene = 0;    // fixed steps, frame and late-frame hooks, scheduled calls
  double world = 0;    // the renderer's calls for the 3D world
  double hud = 0;      // the scene's GUI pass: the HUD lays out its picture
  double overlay = 0;  // the interface's draw list handed to the GPU
  double sceneCpu = 0;  // the scene part on the main thread's own CPU clock (no waiting, no preemption)
};

// Scene, renderer and the HUD's interface drawn on top, the way the game window draws them.
class BattleHooks : public ab::FrameHooks {
 public:
  BattleHooks(ab::Engine& e, ab::Renderer& r, ab::UiRenderer& ui, ab::Window& w, bool world)
      : e_(e), r_(r), ui_(ui), w_(w), world_(world) {}
  void beginFrame(float) override {
    ab::beginUiFrame(e_);
    if (ui_.ready()) ui_.newFrame();
    mark_ = Clock::now();
    cpuMark_ = benchbattle::threadSeconds();
  }
  void draw(ab::Scene& s) override {
    phases.sceneCpu += benchbattle::threadSeconds() - cpuMark_;
    lap(phases.scene);
    if (world_) r_.render(s, w_.drawableWidth(), w_.drawableHeight());
    lap(phases.world);
  }
  void gui(ab::Scene&) override {
    lap(phases.hud);
    if (ui_.ready()) ui_.render();
    lap(phases.overlay);
  }
  Phases phases;

 private:
  void lap(double& into) {
    const auto now = Clock::now();
    into += std::chrono::duration<double>(now - mark_).count();
    mark_ = now;
  }
  Clock::time_point mark_;
  double cpuMark_ = 0;
  ab::Engine& e_;
  ab::Renderer& r_;
  ab::UiRenderer& ui_;
  ab::Window& w_;
  bool world_;
};

// Mean frame time in ms at `quality`; 0 when skipped.
double runFrames(benchmark::State& state, int quality, bool battle, bool world = true) {
  ab::log::setStderrLevel(ab::log::Level::Warn);
  ab::Engine engine;
  auto window = benchgl::openWindow(state, engine);
  if (!window) return 0;
  engine.service<ab::RenderSettings>()->setQualityLevel(quality);
  engine.setService(std::make_shared<ab::Input>());
  auto ui = ab::UiSystem::create();
  ui->setScreenSize({float(window->drawableWidth()), float(window->drawableHeight())});
  engine.setService(ui);
  engine.setService(ab::Audio::createNull());
  auto store = ab::installMemoryStore(engine);
  // The battle's authored detail switches read the stored level, as in the game.
  store->setInt(QenPSP::keys::kQualityLevel, quality);
  QenPSP::Fpp::Binding binding(engine);
  ab::UiRenderer uiRenderer;
  if (battle) {
    auto c = content();
    if (!c || !c->ok()) {
      state.SkipWithError("content");
      return 0;
    }
    engine.setService(std::const_pointer_cast<ab::Content>(c));
    battle::BattleChoice choice;
    choice.mode = battle::BattleMode::Full;
    choice.pilots = kPilots;
    battle::writeBattleChoice(*store, choice);
    const auto* scene = c->asset<battle::BattleScene>(battle::kBattleSceneId);
    if (!scene) {
      state.SkipWithError("no battle scene");
      return 0;
    }
    battle::choosePlayerAircraft(*store, *c, *scene, QenPSP::Fpp::TeamToInt(QenPSP::Team::ChaGuan));
    battle::BattleSceneOptions options;
    options.decorate = maplook::addBattleLook;
    std::string error;
    if (!battle::registerBattleScene(engine, *c, options, &error)) {
      state.SkipWithError(error.c_str());
      return 0;
    }
    engine.loadScene(battle::kBattleSceneIndex);
  } else {
    engine.registerScene(0, "empty", [](ab::Scene&) {});
    engine.loadScene(0);
  }
  ab::Renderer renderer;
  renderer.init();
  uiRenderer.init(window->sdlWindow(), window->glContext(), *ui);
  BattleHooks hooks(engine, renderer, uiRenderer, *window, world);
  engine.setFrameHooks(&hooks);
  if (battle)
    for (int i = 0; i < kSpawnFrames; ++i) engine.runFrame(1.0f / 60), window->swap();
  hooks.phases = {};
  double total = 0;
  int frames = 0;
  // The process's CPU time less the main thread's: under Mesa's software GL that is the raster
  // threads shading the pixels.
  const double otherCpu0 = benchbattle::cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - benchbattle::threadSeconds();
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engine.runFrame(1.0f / 60);
    window->swap();
    renderer.finish();
    const double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(dt);
    total += dt;
    ++frames;
  }
  const double otherCpu = benchbattle::cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - benchbattle::threadSeconds() - otherCpu0;
  engine.setFrameHooks(nullptr);
  if (frames) {
    const double perFrameMs = 1000.0 / frames;
    state.counters["raster_cpu_ms"] = otherCpu * perFrameMs;
    state.counters["scene_ms"] = hooks.phases.scene * perFrameMs;
    state.counters["scene_cpu_ms"] = hooks.phases.sceneCpu * perFrameMs;
    state.counters["world_ms"] = hooks.phases.world * perFrameMs;
    state.counters["hud_ms"] = hooks.phases.hud * perFrameMs;
    state.counters["overlay_ms"] = hooks.phases.overlay * perFrameMs;
    state.counters["triangles"] = renderer.stats().triangles;
    state.counters["terrain_tris"] = renderer.stats().terrainTriangles;
    state.counters["terrain_chunks"] = renderer.stats().terrainChunks;
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["ui_vertices"] = uiRenderer.stats().vertices;
    state.counters["ui_draw_calls"] = uiRenderer.stats().drawCalls;
    state.counters["ui_triangles"] = uiRenderer.stats().indices / 3;
  }
  uiRenderer.shutdown();
  return frames ? total / frames * 1000 : 0;
}

void emptyFrame(benchmark::State& state) {
  const int q = int(state.range(0));
  gEmptyMs[q] = runFrames(state, q, false);
}

void battleFrame(benchmark::State& state) {
  const int q = int(state.range(0));
  const double ms = runFrames(state, q, true);
  if (gEmptyMs[q] > 0 && ms > 0) state.counters["ratio_to_empty"] = ms / gEmptyMs[q];
}

// The interface alone: what the frame costs over an empty one, less the battle's own scene time.
void battleOverlay(benchmark::State& state) {
  const int q = int(state.range(0));
  const double ms = runFrames(state, q, true, false);
  if (gEmptyMs[q] > 0 && ms > 0)
    state.counters["interface_ms"] = ms - gEmptyMs[q] - state.counters["scene_ms"];
}

}  // namespace

// Each empty frame runs before the battle frame of its level so that one can report its ratio.
BENCHMARK(emptyFrame)->Name("Render/EmptyFrameQ1280x720")->Arg(0)->Arg(ab::kDefaultQualityLevel)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(battleFrame)
    ->Name("Render/BattleFrame1280x720")
    ->Arg(0)
    ->Arg(ab::kDefaultQualityLevel)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(battleOverlay)
    ->Name("Render/BattleInterface1280x720")
    ->Arg(0)
    ->Arg(ab::kDefaultQualityLevel)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
