// CPU work of the renderer that also runs headless: particle simulation, terrain chunk meshes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/particle_presets.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/terrain_renderer.hpp"

namespace ab {
namespace {

// Times particle simulation, terrain chunk building and aircraft mesh building on the CPU, without
// a window or GL context. The particle and terrain cases each load an empty scene, step the engine
// once and then add the component under test, with its data prepared before the timed loop. The
// aircraft case needs no engine and builds its mesh from nothing on each pass.
void BM_ParticleSimulate(benchmark::State& state) {
  Engine engine;
  engine.registerScene(0, "bench", [](Scene&) {});
  engine.loadScene(0);
  engine.step();
  auto* ps = engine.scene().createEntity("smoke")->addComponent<ParticleSystem>();
  makeSmoke(*ps);
  ps->maxParticles = 2000;
  ps->emissionRate = 2000 / ps->startLifetime * 2;
  // One lifetime at double the filling rate brings the system up to its cap of 2000, so the loop
  // measures a steady load and not a growing one.
  ps->simulate(ps->startLifetime);
  for (auto _ : state) {
    ps->simulate(1.0f / 60);
    benchmark::DoNotOptimize(ps->particleCount());
  }
  state.counters["particles"] = ps->particleCount();
}
BENCHMARK(BM_ParticleSimulate)->Name("Render/ParticleSimulate2000");

void BM_TerrainChunkMesh(benchmark::State& state) {
  Engine engine;
  engine.registerScene(0, "bench", [](Scene&) {});
  engine.loadScene(0);
  engine.step();
  auto hm = std::make_shared<HeightMap>();
  // 33 samples a side enclose 32 cells, the size given in the benchmark's name.
  hm->width = hm->depth = 33;
  for (int z = 0; z < 33; ++z)
    for (int x = 0; x < 33; ++x) hm->heights.push_back(50 * std::sin(x * 0.3f) * std::cos(z * 0.2f));
  auto* t = engine.scene().createEntity("terrain")->addComponent<TerrainRenderer>();
  t->heightMap = hm;
  for (auto _ : state) {
    // Discards the built chunk so that chunkMesh has to do its work again; otherwise later passes
    // could be handed the mesh from the first.
    t->invalidate();
    benchmark::DoNotOptimize(t->chunkMesh(0, 0, 0).vertexCount());
  }
}
BENCHMARK(BM_TerrainChunkMesh)->Name("Render/TerrainChunkMesh32x32");

void BM_AircraftMesh(benchmark::State& state) {
  for (auto _ : state) {
    Mesh m = makeLoft({{-7, 1.1f, 1}, {-2, 1.9f, 1.6f}, {2, 1.6f, 1.7f}, {7.6f, 0, 0}}, 16);
    // The panels' pivots are ignored here, since only the cost of building and joining counts and
    // not the shape.
    for (bool left : {false, true}) m.append(makeWingPanel({5.5f, 1.6f, 4.8f, 38, -2, 0.07f, left}).mesh);
    benchmark::DoNotOptimize(m.vertexCount());
  }
}
BENCHMARK(BM_AircraftMesh)->Name("Render/AircraftMeshBuild");

}  // namespace
}  // namespace ab
