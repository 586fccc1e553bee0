// The simple flight model's step per body: the model alone, and a whole fixed step of a scene
// with that many missile-like bodies in flight (physics included).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/flight/efm.hpp"

namespace {

struct Salvo {
  ab::Engine engine;
  PressureConfig air;
  std::vector<EFM*> bodies;

  explicit Salvo(int count) {
    // Two keys, 1.225 at 0 and 0.089 at 20000. On the straight line between them, the 3000 m at
    // which the bodies start gives 1.225 - 1.136 * 0.15, about 1.055.
    air.pressureCurve = ab::Curve::linear({{0, 1.225f}, {20000, 0.089f}});
    engine.scene().system<ab::PhysicsWorld>();
    for (int i = 0; i < count; ++i) {
      ab::Entity* e = engine.scene().createEntity("body");
      auto* rb = e->addComponent<ab::Rigidbody>();
      rb->mass = 150;
      EFM* m = e->addComponent<EFM>();
      // The bodies share this Salvo's own `air` through a pointer, so the Salvo must stay in place
      // while they are stepped.
      m->pc.ptr = &air;
      m->rotateSpeed = 40;
      m->maxOverloadLimit = 30;
      m->wingArea = 0.12f;
      m->aspectRatio = 2;
      m->e = 0.8f;
      m->maxLiftCoefficient = 1;
      m->maxDragCoefficient = 1.5f;
      m->zeroDragCoefficient = 0.15f;
      m->maxAngleOfAttack = 20;
      m->thrust = 3000;
      m->inputThrottle = 1;
      m->trim = true;
      m->inputRotate = {0.3f, -0.2f, 0};
      // Bodies start 50 m apart along x, so 64 of them span 0 to 3150 m and do not begin on top of
      // each other.
      rb->setPosition({i * 50.0f, 3000, 0});
      rb->setVelocity({0, 5, 600});
      bodies.push_back(m);
    }
    engine.step();  // start-up: each takes its body
  }
};

// Calls the model directly with no engine step inside the loop, so the physics step is not in the
// figure; sceneStep uses the same Salvo and count and does include it.
void modelAlone(benchmark::State& state) {
  Salvo salvo(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (EFM* m : salvo.bodies) m->PhysicsUpdate();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void sceneStep(benchmark::State& state) {
  Salvo salvo(static_cast<int>(state.range(0)));
  for (auto _ : state) salvo.engine.step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(modelAlone)->Name("Flight/EFM/PhysicsUpdate")->Arg(64);
BENCHMARK(sceneStep)->Name("Flight/EFM/SceneFixedStep")->Arg(64);
