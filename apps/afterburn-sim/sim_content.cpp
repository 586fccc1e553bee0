#include "apps/afterburn-sim/sim_content.hpp"

#include "engine/app/content_startup.hpp"
#ifdef AFTERBURN_HAS_GAME_CONTENT
#include "game/game_content.hpp"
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
