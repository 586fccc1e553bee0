#pragma once
// An engine set up as the game runs headless: the shipped content, the headless services, an
// in-memory store and the game's settings helpers bound to that store.
#include <memory>

#include "engine/app/headless.hpp"
#include "engine/app/store_service.hpp"
#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/storage/store.hpp"
#include "game/core/fpp.hpp"
#include "game/game_content.hpp"

namespace game_test {

// Declare it after the engine it was made for, so that the binding goes first.
struct ShippedGame {
  std::shared_ptr<ab::Content> content;
  std::shared_ptr<ab::Store> store;
  std::unique_ptr<QenPSP::Fpp::Binding> binding;

  // False when the shipped content did not load cleanly (the test should stop there).
  [[nodiscard]] bool install(ab::Engine& engine) {
    // The engine's services are registered by their own type; nothing in a test writes content.
    content = std::const_pointer_cast<ab::Content>(shippedGameContent());
    if (!content || !content->ok()) return false;
    engine.setService(content);
    ab::installHeadlessServices(engine);
    store = ab::installMemoryStore(engine);
    binding = std::make_unique<QenPSP::Fpp::Binding>(engine);
    return true;
  }
};

}  // namespace game_test
