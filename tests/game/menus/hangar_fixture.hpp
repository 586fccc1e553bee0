#pragma once
// The shipped hangar, headless: the shipped content, an in-memory store and the scene stepped by
// fixed steps. A stand-in battle scene records that the join sequence loaded it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/headless.hpp"
#include "engine/app/store_service.hpp"
#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/storage/store.hpp"
#include "game/core/fpp.hpp"
#include "game/game_content.hpp"
#include "game/menus/main_ui.hpp"
#include "game/menus/menu_scenes.hpp"

namespace hangar_test {

inline std::shared_ptr<ab::Content> shippedContent() { return std::const_pointer_cast<ab::Content>(shippedGameContent()); }

struct HangarTest : ::testing::Test {
  static constexpr int kBattle = 1;
  ab::Engine engine;
  std::shared_ptr<ab::Store> store;
  std::unique_ptr<QenPSP::Fpp::Binding> binding;

  void SetUp() override {
    auto content = shippedContent();
    ASSERT_TRUE(content && content->ok());
    engine.setService(content);
    ab::installHeadlessServices(engine);
    store = ab::installMemoryStore(engine);
    binding = std::make_unique<QenPSP::Fpp::Binding>(engine);
    registerHangarScene(engine);
    engine.registerScene(kBattle, "Battle", [](ab::Scene&) {});
  }

  // Loads the hangar and runs its start.
  main_ui& open() {
    engine.loadScene(kHangarSceneIndex);
    engine.step();
    engine.step();
    main_ui* ui = engine.scene().findComponent<main_ui>();
    EXPECT_NE(ui, nullptr);
    return *ui;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.step();
  }
  // Runs the fade through to its end.
  void settle() { steps(main_ui::kFadeEnd / main_ui::kFadeStepPerTick + 2); }
};

}  // namespace hangar_test
