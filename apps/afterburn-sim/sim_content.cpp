/*
 * Supplies the sim's commands with game content and game services, using the game's registrations
 * and checks only in builds that define AFTERBURN_HAS_GAME_CONTENT. Both loaders go through
 * simStartup, so they cannot differ in what they register. loadStartupContent also writes the
 * resolved folder back, so later messages name the real path.
 */
#include "apps/afterburn-sim/sim_content.hpp"

#include "engine/app/content_startup.hpp"
#ifdef AFTERBURN_HAS_GAME_CONTENT
#include "engine/core/engine.hpp"
#include "game/game_content.hpp"
#include "game/game_services.hpp"
#endif

namespace {
ab::ContentStartup simStartup() {
  ab::ContentStartup s;
#ifdef AFTERBURN_HAS_GAME_CONTENT
  s.registerMore = registerGameContent;
  s.finish = finishGameContent;
#endif
  return s;
}
}  // namespace

std::shared_ptr<ab::Content> loadSimContent(const std::string& dir) { return ab::loadContent(dir, simStartup()); }

bool loadStartupContent(SimOptions& opts) {
  opts.contentDir = ab::findContentDir(opts.contentDir);
  opts.content = ab::loadContentOrReport(opts.contentDir, simStartup());
  return opts.content != nullptr;
}

std::function<std::shared_ptr<void>(ab::Engine&)> simServiceBinder() {
#ifdef AFTERBURN_HAS_GAME_CONTENT
  // The engine's seed also names the player, so a seeded run reports the same every time.
  return [](ab::Engine& engine) { return bindGameServices(engine, engine.random().seed()); };
#else
  // An empty function, so a caller has to test it before calling.
  return {};
#endif
}
