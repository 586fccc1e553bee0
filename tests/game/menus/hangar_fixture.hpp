#pragma once
// The shipped hangar, headless: the shipped content, an in-memory store and the scene stepped by
// fixed steps. A stand-in battle scene records that the join sequence loaded it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/storage/store.hpp"
#include "game/menus/main_ui.hpp"
#include "game/menus/menu_scenes.hpp"
#include "tests/game/shipped_game.hpp"

namespace hangar_test {

struct HangarTest : ::testing::Test {
  static constexpr int kBattle = 1;
  ab::Engine engine;
  game_test::ShippedGame game;
  std::shared_ptr<ab::Store> store;

  void SetUp() override {
    ASSERT_TRUE(game.install(engine)) << "the shipped content loads cleanly";
    store = game.store;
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
