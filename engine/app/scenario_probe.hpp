#pragma once
// A small component that scenario files and tests drive without any game code: it moves at a
// set velocity, counts named calls and messages, and can end its own entity.
#include <string>

#include "engine/core/component.hpp"
#include "engine/math/vec.hpp"

namespace ab {

class ContentRegistry;

class ScenarioProbe : public Component {
 public:
  Vec3 velocity;            // m/s, world; moves the transform each fixed step
  float tickInterval = 0;   // s; above 0, "Tick" repeats at this interval from start-up
  float lifetime = 0;       // s; above 0, the entity is destroyed this long after start-up
  int counter = 0;          // free for scenarios to set and read
  std::string label;
  Ref<Entity> target;

  int ticks = 0;            // "Tick" calls so far
  int pings = 0;            // "Ping" messages so far
  int fixedSteps = 0;

 protected:
  void awake() override;
  void start() override;
  void fixedUpdate() override;
};

void registerScenarioProbe(ContentRegistry& r);

}  // namespace ab
