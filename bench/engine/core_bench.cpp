/*
 * Measures two basic engine costs: calling fixedUpdate on many entities, and making and destroying
 * small entity trees from a template. The first steps the engine once before timing, then runs the
 * scene's fixed step directly. The second destroys each copy as soon as it is made and sweeps once
 * per batch, so both halves of the churn are timed.
 */
#include <benchmark/benchmark.h>

#include "engine/core/engine.hpp"

using namespace ab;

namespace {

struct Stepper : Component {
  float acc = 0;
  void fixedUpdate() override { acc += 1.0f; }
};

void Engine_FixedStepDispatch(benchmark::State& state) {
  const int n = int(state.range(0));
  Engine engine;
  for (int i = 0; i < n; ++i) engine.scene().createEntity("e")->addComponent<Stepper>();
  engine.step();
  for (auto _ : state) engine.scene().runFixedStep(kFixedStep);
  // Seconds per entity per step (printed with an SI prefix, e.g. 6n).
  state.counters["per_entity"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Engine_FixedStepDispatch)->Name("Engine/FixedStepDispatch")->Arg(10000);

struct Payload : Component {
  float v = 0;
};

void Engine_EntityChurn(benchmark::State& state) {
  Engine engine;
  Template t;
  t.id = "bullet";
  t.root.name = "bullet";
  t.root.add<Payload>();
  t.root.addChild("trail").add<Payload>();
  t.root.addChild("flash");
  Scene& s = engine.scene();
  const int batch = 256;
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i) s.destroy(s.instantiate(t, Vec3{float(i), 0, 0}, Quat::identity()));
    s.sweepDestroyed();
  }
  // An item is one whole copy, root plus two children: a batch of 256 items makes 768 entities.
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(Engine_EntityChurn)->Name("Engine/EntityChurn3");

}  // namespace
