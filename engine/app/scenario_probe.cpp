/*
 * Gives scenarios a component with effects that are easy to observe: awake installs the named
 * handlers, start arms the timer and the lifetime, and fixedUpdate moves the entity. Registration
 * exposes the fields by name.
 */
#include "engine/app/scenario_probe.hpp"

#include "engine/content/registry.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

namespace ab {

void ScenarioProbe::awake() {
  on("Tick", [this] {
    ++ticks;
    // Each tick books the next, so setting tickInterval to 0 during a run lets the pending tick
    // count and then ends the chain.
    if (tickInterval > 0) schedule("Tick", tickInterval);
  });
  on("Ping", [this] { ++pings; });
  on("Reset", [this] { counter = 0; });
}

void ScenarioProbe::start() {
  if (tickInterval > 0) schedule("Tick", tickInterval);
  if (lifetime > 0) scene().destroy(&entity(), lifetime);
}

void ScenarioProbe::fixedUpdate() {
  ++fixedSteps;
  transform().setPosition(transform().position() + velocity * time().fixedDeltaTime);
}

void registerScenarioProbe(ContentRegistry& r) {
  r.component<ScenarioProbe>("ScenarioProbe")
      .field("velocity", &ScenarioProbe::velocity)
      .field("tickInterval", &ScenarioProbe::tickInterval)
      .field("lifetime", &ScenarioProbe::lifetime)
      .field("counter", &ScenarioProbe::counter)
      .field("label", &ScenarioProbe::label)
      .field("target", &ScenarioProbe::target)
      .field("ticks", &ScenarioProbe::ticks)
      .field("pings", &ScenarioProbe::pings)
      .field("fixedSteps", &ScenarioProbe::fixedSteps);
}

}  // namespace ab
