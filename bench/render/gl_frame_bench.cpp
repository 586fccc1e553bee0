// Frame time of a showcase-sized scene drawn by the OpenGL renderer (needs a display; under Xvfb
// this is Mesa's software rasteriser). Reported per frame, and as a ratio to an empty frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "bench/gl_frames.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl/renderer.hpp"
#include "engine/render/gl/window.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_presets.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/shader_globals.hpp"
#include "engine/render/sky.hpp"
#include "engine/render/terrain_renderer.hpp"

namespace ab {
namespace {

// Builds a scene of rolling terrain, sky, aircraft and smoke in code and times drawing it in a
// window, next to a frame with nothing in it. Both benchmarks go through runFrames, which opens
// the window, loads one of two scene builders, creates the renderer and leaves the timing to
// benchgl::timeFrames. The empty run stores its mean in gEmptyFrameMs, so it has to come before
// the showcase, which reads that value for its ratio.
constexpr int kAircraft = 64;
constexpr int kParticleSystems = 10;
constexpr int kParticlesEach = 200;  // 2000 live in all
// Zero means that no empty frame has been timed in this process, for instance because a filter
// left that benchmark out or no window opened. The showcase then omits its ratio instead of
// dividing by zero.
double gEmptyFrameMs = 0;

// A lofted body with mirrored wings and tailplanes and one fin, joined into a single mesh. Each
// panel comes with a separate pivot, and the append translates by it; without that the offset
// would be lost and the panels would not sit where they join the body.
Mesh aircraftMesh(int segments) {
  Mesh m = makeLoft({{-7, 1.1f, 1}, {-2, 1.9f, 1.6f}, {2, 1.6f, 1.7f, 0.25f}, {6.5f, 0.5f, 0.5f}, {7.6f, 0, 0}},
                    segments);
  for (bool left : {false, true}) {
    WingPanelMesh w = makeWingPanel({5.5f, 1.6f, 4.8f, 38, -2, 0.07f, left});
    m.append(w.mesh, Mat4::trs(w.pivot, Quat::identity(), Vec3::one()));
    WingPanelMesh t = makeWingPanel({2.4f, 0.9f, 2.4f, 40, 0, 0.06f, left});
    // The tailplanes use the same panel builder as the wings, shifted 4.6 back along z on top of
    // their own pivot.
    m.append(t.mesh, Mat4::trs(Vec3{0, 0, -4.6f} + t.pivot, Quat::identity(), Vec3::one()));
  }
  WingPanelMesh fin = makeWingPanel({3, 1, 3, 45, 0, 0.06f, false, true});
  m.append(fin.mesh, Mat4::trs(Vec3{0, 0.7f, -3.8f} + fin.pivot, Quat::identity(), Vec3::one()));
  return m;
}

void buildScene(Scene& s) {
  Entity* cam = s.createEntity("cam");
  cam->transform().setPositionAndRotation({0, 420, -900}, Quat::euler(8, 0, 0));
  cam->addComponent<Camera>();
  s.createEntity("sun")->addComponent<Light>()->transform().setRotation(Quat::euler(38, -35, 0));
  s.createEntity("sky")->addComponent<Sky>();
  auto hm = std::make_shared<HeightMap>();
  hm->width = hm->depth = 193;
  hm->cellSize = 60;
  // Heights are stored row by row with x running fastest. Past row 90 the ground climbs 12 per row
  // on top of the waves, so the last row, 192, is raised by 102 * 12 = 1224.
  for (int z = 0; z < 193; ++z)
    for (int x = 0; x < 193; ++x)
      hm->heights.push_back(80 * std::sin(x * 0.09f) * std::cos(z * 0.07f) + std::max(0, z - 90) * 12.0f);
  Entity* t = s.createEntity("terrain");
  // 193 samples span 192 cells of 60, or 11520 units, so -5760 centres the terrain on x = 0.
  t->transform().setPosition({-5760, 0, -1800});
  t->addComponent<TerrainRenderer>()->heightMap = hm;

  // One mesh is shared by all the aircraft; only transform and colour differ between them.
  auto mesh = std::make_shared<Mesh>(aircraftMesh(16));
  for (int i = 0; i < kAircraft; ++i) {
    Entity* e = s.createEntity("jet");
    // The division i / 8 is done on integers, which gives eight rows of eight. Aircraft 13 is
    // column 5 of row 1 and lands at (25, 386, -760).
    e->transform().setPositionAndRotation({float(i % 8 - 4) * 25, 380 + float(i / 8) * 6, -800 + float(i / 8) * 40},
                                          Quat::euler(0, float(i * 23), 0));
    auto* mr = e->addComponent<MeshRenderer>();
    mr->mesh = mesh;
    mr->material.color = Color::hex(i % 2 ? 0x4E7D6A : 0xB07A4F);
  }
  for (int i = 0; i < kParticleSystems; ++i) {
    Entity* e = s.createEntity("smoke");
    e->transform().setPositionAndRotation({float(i - 5) * 40, 330, -600}, Quat::euler(-90, 0, 0));
    auto* ps = e->addComponent<ParticleSystem>();
    makeSmoke(*ps);
    // The default quality keeps a share of each system's maximum alive; ask for enough.
    ps->maxParticles = int(std::ceil(kParticlesEach / qualityDetail(kDefaultQualityLevel).particleBudget));
    // Emits at twice the rate that would fill the maximum within one lifetime, so the cap and not
    // the rate decides how many live. With a budget share of 0.5 the maximum would be 400, and a 4
    // s lifetime would give 200 per second.
    ps->emissionRate = float(ps->maxParticles) / ps->startLifetime * 2;
    // Running a whole lifetime up front fills the system, so the timed frames don't include its
    // build-up.
    ps->simulate(ps->startLifetime);
  }
  Shader::setGlobalFloat("ls_cloudthickness", 1);
  Shader::setGlobalFloat("ls_cloudscale", 4);
  Shader::setGlobalFloat("ls_distScale", 10);
  Shader::setGlobalVector("ls_cloudcolor", {1, 0.9f, 0.95f, 0});
}

// Returns the mean frame time in ms, 0 when skipped.
double runFrames(benchmark::State& state, bool full) {
  Engine engine;
  auto window = benchgl::openWindow(state, engine);
  if (!window) return 0;
  engine.registerScene(0, "bench", full ? Engine::SceneBuilder(buildScene) : Engine::SceneBuilder([](Scene&) {}));
  engine.loadScene(0);
  // Created after the window because it needs the window's GL context. Being declared later it is
  // also destroyed first, while that context still exists.
  Renderer renderer;
  renderer.init();
  double ms = benchgl::timeFrames(state, engine, *window, renderer);
  state.counters["particles"] = renderer.stats().particles;
  return ms;
}

void BM_EmptyFrame(benchmark::State& state) { gEmptyFrameMs = runFrames(state, false); }

void BM_ShowcaseFrame(benchmark::State& state) {
  double ms = runFrames(state, true);
  // A 12 ms showcase over a 0.5 ms empty frame reports 24. Either value is 0 if its run was
  // skipped, and then no ratio is given.
  if (gEmptyFrameMs > 0 && ms > 0) state.counters["ratio_to_empty"] = ms / gEmptyFrameMs;
}

// The empty frame runs first so the showcase can report its ratio.
BENCHMARK(BM_EmptyFrame)->Name("Render/EmptyFrame1280x720")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowcaseFrame)
    ->Name("Render/ShowcaseFrame1280x720_64Aircraft_2000Particles")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ab
