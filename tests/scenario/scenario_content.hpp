#pragma once
// The shipped content with every engine and game registration, loaded once for all scenario tests.
#include "engine/app/content_startup.hpp"
#include "engine/app/scenario_runner.hpp"
#include "engine/core/engine.hpp"
#include "engine/content/content.hpp"
#ifdef AFTERBURN_HAS_GAME_CONTENT
#include "game/game_content.hpp"
#include "game/game_services.hpp"
#endif

namespace ab {

inline const Content& shippedContent() {
#ifdef AFTERBURN_HAS_GAME_CONTENT
  return *shippedGameContent();
#else
  static std::shared_ptr<Content> content = loadContent(findContentDir(), ContentStartup{});
  return *content;
#endif
}

// Runs as afterburn-sim does: the game's settings helpers bound to the scenario's fresh store.
inline ScenarioRunOptions shippedRunOptions() {
  ScenarioRunOptions o;
#ifdef AFTERBURN_HAS_GAME_CONTENT
  o.bindServices = [](Engine& engine) { return bindGameServices(engine, engine.random().seed()); };
#endif
  return o;
}

}  // namespace ab
