#pragma once
// The shipped content read once with every game folder's fields.
#include <memory>

#include "engine/app/content_startup.hpp"
#include "engine/content/content.hpp"
#include "game/game_content.hpp"

inline const ab::Content& shippedContent() {
  static std::shared_ptr<ab::Content> content = [] {
    ab::ContentStartup startup;
    startup.registerMore = registerGameContent;
    startup.finish = finishGameContent;
    return ab::loadContent(ab::findContentDir(), startup);
  }();
  return *content;
}

inline std::shared_ptr<const ab::Content> shippedContentPtr() {
  static std::shared_ptr<const ab::Content> keep(&shippedContent(), [](const ab::Content*) {});
  return keep;
}
