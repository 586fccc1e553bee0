#pragma once
// The shipped content read once with every game folder's fields.
#include <memory>

#include "engine/content/content.hpp"
#include "game/game_content.hpp"

inline const ab::Content& shippedContent() { return *shippedGameContent(); }

inline std::shared_ptr<const ab::Content> shippedContentPtr() { return shippedGameContent(); }
