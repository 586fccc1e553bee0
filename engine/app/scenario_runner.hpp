#pragma once
// Plays a scenario headless: a fresh engine with the headless services, flat ground (or the
// scenario's map), the scenario's entities, its timeline applied before each fixed step, and
// the asked fields sampled into a report.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/content.hpp"
#include "engine/content/scenario.hpp"

namespace ab {

class Engine;

struct ScenarioRunOptions {
  std::optional<double> seconds;  // overrides the scenario's own length
  std::optional<uint64_t> seed;   // overrides the scenario's seed
  // Called once the engine has its headless services, a fresh in-memory store and the content,
  // before anything is built; what it returns is kept until the run ends (the game binds its
  // settings helpers here).
  std::function<std::shared_ptr<void>(Engine&)> bindServices;
};

inline constexpr float kScenarioGroundSize = 100000;  // m, each side of the flat ground
inline constexpr float kScenarioGroundDepth = 10;     // m; its top is at y = 0

// Problems (in the scenario, or found while it runs) end up in report.problems; a scenario with
// problems before the start is not played.
ScenarioReport runScenario(const Content& content, const Scenario& scenario, const ScenarioRunOptions& options = {});
ScenarioReport runScenarioFile(const Content& content, const std::string& path, const ScenarioRunOptions& options = {});

}  // namespace ab
