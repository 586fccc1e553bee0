// The budget of a 64-pilot battle: terrain rays, and one fixed step with aircraft, wheels, shells and triggers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace {

using namespace ab;

constexpr int kGrid = 1024;
constexpr float kCell = 64;  // m

// Heights stay between 300 - 250 - 40 = 10 m and 300 + 250 + 40 = 590 m. The ray heights and the
// placing of the jets below depend on this range.
void addTerrain(Scene& s) {
  Entity* e = s.createEntity("terrain");
  auto* hf = e->addComponent<HeightFieldCollider>();
  std::vector<float> h(size_t(kGrid) * kGrid);
  for (int j = 0; j < kGrid; ++j)
    for (int i = 0; i < kGrid; ++i)
      h[size_t(j) * kGrid + i] = 300 + 250 * std::sin(i * 0.05f) * std::cos(j * 0.07f) + 40 * std::sin(i * 0.31f + j * 0.17f);
  hf->setHeights(kGrid, kGrid, kCell, std::move(h));
}

struct World {
  Engine engine;
  World() {
    // The terrain goes in first and the engine steps once, so start-up is over before a benchmark
    // casts its first ray.
    addTerrain(engine.scene());
    engine.step();
  }
  PhysicsWorld& physics() { return engine.scene().system<PhysicsWorld>(); }
};

void DownRay(benchmark::State& state) {
  World w;
  float x = 1000, hits = 0;
  for (auto _ : state) {
    // Moves the ray on each pass so that it does not keep testing one cell; 37.3 is no divisor of
    // the 64 m cell, so it lands at varying places within cells. x stays below 60038 and z below
    // 42027, inside the field's 1023 * 64 = 65472 m edge.
    x = x > 60000 ? 1000 : x + 37.3f;
    RaycastHit hit;
    hits += w.physics().raycast({x, 9000, x * 0.7f}, {0, -1, 0}, 45000, 1u, hit);
    benchmark::DoNotOptimize(hit.distance);
  }
  state.counters["hit share"] = hits / state.iterations();
}
BENCHMARK(DownRay)->Name("Physics/Ray45kmDown")->Unit(benchmark::kMicrosecond);

void ForwardRay(benchmark::State& state) {
  World w;
  float x = 1000;
  for (auto _ : state) {
    // Wraps earlier than DownRay because this ray also travels: up to 3000 m in x and 4000 m in z,
    // which still ends inside the field. It sinks about 100 m on the way, from 500 to 400 m,
    // through the height range of the hills.
    x = x > 55000 ? 1000 : x + 37.3f;
    RaycastHit hit;
    benchmark::DoNotOptimize(w.physics().raycast({x, 500, x * 0.7f}, Vec3{0.6f, -0.02f, 0.8f}, 5000, 1u, hit));
  }
}
BENCHMARK(ForwardRay)->Name("Physics/Ray5kmForward")->Unit(benchmark::kMicrosecond);

// 64 aircraft rolling and flying, 3 wheels each; 500 fast shells; 200 trigger boxes.
void BattleStep(benchmark::State& state) {
  World w;
  Scene& s = w.engine.scene();
  for (int a = 0; a < 64; ++a) {
    Entity* jet = s.createEntity("jet");
    // An 8 by 8 grid 700 m apart: a = 13 is column 5, row 1, so x = 5500 and z = 2700.
    const float x = 2000.0f + 700.0f * (a % 8), z = 2000.0f + 700.0f * (a / 8);
    const bool onGround = a < 16;
    jet->transform().setPosition({x, onGround ? 0.0f : 2500.0f, z});
    auto* fuselage = jet->addComponent<BoxCollider>();
    fuselage->size = {2, 2, 14};
    Entity* wing = s.createEntity("wing", jet);
    wing->addComponent<BoxCollider>()->size = {10, 0.3f, 3};
    auto* trigger = jet->addComponent<BoxCollider>();
    trigger->size = {10, 3, 14};
    trigger->isTrigger = true;
    auto* rb = jet->addComponent<Rigidbody>();
    rb->mass = 10000;
    rb->inertiaTensor = {0, 0, 0};
    rb->setVelocity({0, 0, onGround ? 20.0f : 250.0f});
    for (Vec3 p : {Vec3{0, -1, 6}, Vec3{-2, -1, -1}, Vec3{2, -1, -1}}) {
      Entity* g = s.createEntity("gear", jet);
      g->transform().setLocalPosition(p);
      g->addComponent<WheelCollider>();
    }
    if (onGround) {
      // Sit on the terrain under it.
      RaycastHit hit;
      // Starts above the highest terrain. The jet still waits at y = 0, under the lowest ground of
      // 10 m, so the ray meets the terrain before the jet's own boxes.
      w.physics().raycast({x, 5000, z}, {0, -1, 0}, 10000, 1u, hit);
      // The gear sits 1 m below the jet's origin, so 1.8 m puts it 0.8 m above the point that was
      // hit.
      jet->transform().setPosition(hit.point + Vec3{0, 1.8f, 0});
    }
  }
  for (int t = 0; t < 200; ++t) {
    Entity* e = s.createEntity("zone");
    // Zones are centred at 1500 m, reaching from 1490 to 1510 m, and stand in 10 rows along z
    // across the shells' path, so that some shells pass through them.
    e->transform().setPosition({1000.0f + 211.0f * (t % 20), 1500.0f, 1000.0f + 307.0f * (t / 20)});
    auto* b = e->addComponent<BoxCollider>();
    b->size = {20, 20, 20};
    b->isTrigger = true;
  }
  std::vector<Rigidbody*> shells;
  for (int i = 0; i < 500; ++i) {
    Entity* e = s.createEntity("shell");
    auto* b = e->addComponent<BoxCollider>();
    b->size = {0.1f, 0.1f, 0.5f};
    b->isTrigger = true;
    auto* rb = e->addComponent<Rigidbody>();
    rb->mass = 0.1f;
    rb->useGravity = false;
    shells.push_back(rb);
  }
  // Puts shell i back at the start line. For i = 499 that is x = 5840.3, y = 1506 and a speed of
  // 1499 m/s along z; the differing speeds spread the shells out as they fly.
  auto reset = [&](int i) {
    Rigidbody* rb = shells[size_t(i)];
    rb->transform().setPosition({1000.0f + 9.7f * i, 1500.0f + (i % 7) * 3.0f, 1000.0f});
    rb->setVelocity({0, 0, 1000.0f + i});
  };
  for (int i = 0; i < 500; ++i) reset(i);
  for (int i = 0; i < 10; ++i) w.engine.step();
  PhysicsWorld& world = w.physics();
  int frame = 0;
  for (auto _ : state) {
    // Shells live two seconds, then start over, as a stream of fire would.
    if (++frame % 100 == 0) {
      state.PauseTiming();
      for (int i = 0; i < 500; ++i) reset(i);
      state.ResumeTiming();
    }
    // Steps the physics world alone, so the rest of the engine's step stays out of the time.
    world.fixedStep(kFixedStep);
  }
}
BENCHMARK(BattleStep)->Name("Physics/BattleFixedStep64")->Unit(benchmark::kMillisecond);

}  // namespace
