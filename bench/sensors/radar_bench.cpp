// One radar's search sweep over the live units of a 64-pilot battle, and its single-target track.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/battle_links.hpp"
#include "game/combat/unit_health.hpp"
#include "game/sensors/easy_radar.hpp"

namespace {

// Times a radar's search sweep and its update of a single held target by calling Scan and
// TrackUpdate directly. RadarScene sets up the ground, a tagged spawn system that spawns nothing,
// and a ring of units, the first of which carries the radar. It steps the engine once and then
// hands the radar its own unit. Each benchmark builds a scene of its own, so neither inherits the
// other's radar state.
struct BenchSpawn : SpawnSystem {
  void spawn_vehicle(QenPSP::PlayerConfig, ab::Ref<Player>) override {}
};

// 64 aircraft around the radar's unit in all directions, a quarter of them inside the 120° × 12°
// window, over flat ground.
struct RadarScene {
  // The engine owns the entities; radar and units are plain pointers into its scene and are valid
  // only as long as it lives.
  ab::Engine engine;
  RadarConfig set;
  EasyRadar* radar = nullptr;
  std::vector<boom_f*> units;

  RadarScene() {
    ab::log::setStderrLevel(ab::log::Level::Warn);
    ab::Scene& scene = engine.scene();
    scene.system<ab::PhysicsWorld>();
    ab::Entity* ground = scene.createEntity("Ground");
    // The box is 1 thick and centred at -0.5, which puts its top face at y = 0.
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<ab::BoxCollider>()->size = {400000, 1, 400000};
    ab::Entity* spawn = scene.createEntity("Spawn");
    spawn->setTag(std::string(kSpawnSystemTag));
    spawn->addComponent<BenchSpawn>();
    set.physicsScanLayer = ab::LayerMask::all();
    for (int i = 0; i < 64; ++i) {
      ab::Entity* e = scene.createEntity("Unit");
      // Bearings are 5.625° apart, ranges cycle through seven values from 3000 to 18000 and
      // heights through three. Unit 16 has bearing 90°, range 8000 and height 3150, so it stands
      // at about (8000, 3150, 0); unit 0, with the radar, is at (0, 3000, 3000).
      const float bearing = float(i) * 360.0f / 64 * ab::kDeg2Rad;
      const float range = 3000 + float(i % 7) * 2500;
      e->transform().setPosition({std::sin(bearing) * range, 3000 + float(i % 3) * 150, std::cos(bearing) * range});
      auto* body = e->addComponent<ab::Rigidbody>();
      // Keeps the units at their set heights through the engine step.
      body->useGravity = false;
      e->addComponent<ab::BoxCollider>()->size = {10, 3, 15};
      units.push_back(e->addComponent<boom_f>());
      if (i == 0) {
        radar = e->addComponent<EasyRadar>();
        // The radar points at this object's own settings, so a RadarScene must not be copied or
        // moved: the copy's radar would still refer to the first object.
        radar->config.ptr = &set;
        radar->setEnabled(false);  // swept by hand below
      }
    }
    engine.step();
    radar->unitBase = units[0];
  }
};

void radarSweep(benchmark::State& state) {
  RadarScene s;
  size_t seen = 0;
  for (auto _ : state) {
    s.radar->Scan({0, 0}, EasyRadar::RadarCycleAction::Scan);
    seen = s.radar->radarScannedTargetInfos.size();
  }
  state.counters["listed"] = double(seen);
}

void radarTrack(benchmark::State& state) {
  RadarScene s;
  EasyRadar::RadarTargetInfo info;
  info.targetGameObject = s.units[1];
  bool held = false;
  for (auto _ : state) {
    // Tracks from a fresh copy on each pass, so that anything TrackUpdate writes into the info
    // does not carry over into the next measurement.
    EasyRadar::RadarTargetInfo copy = info;
    held = s.radar->TrackUpdate(copy);
    benchmark::DoNotOptimize(copy);
  }
  state.counters["held"] = held ? 1 : 0;
}

}  // namespace

BENCHMARK(radarSweep)->Name("Sensors/RadarSweep/64")->Unit(benchmark::kMicrosecond);
BENCHMARK(radarTrack)->Name("Sensors/RadarTrack")->Unit(benchmark::kMicrosecond);
