#pragma once
// The shipped content with every engine and game registration, loaded once for all scenario tests.
#include "engine/app/content_startup.hpp"
#include "engine/content/content.hpp"
#ifdef AFTERBURN_HAS_GAME_CONTENT
#include "game/game_content.hpp"
#endif

namespace ab {

inline const Content& shippedContent() {
  static std::shared_ptr<Content> content = [] {
    ContentStartup startup;
#ifdef AFTERBURN_HAS_GAME_CONTENT
    startup.registerMore = registerGameContent;
    startup.finish = finishGameContent;
#endif
    return loadContent(findContentDir(), startup);
  }();
  return *content;
}

}  // namespace ab
