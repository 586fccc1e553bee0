// The start menu headless: its boxes follow the screen, start loads the hangar by name, settings
// opens the settings screen and quit ends the game.
#include <filesystem>
#include <fstream>

#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/render/render_settings.hpp"
#include "game/core/settings_keys.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/menus/meu.hpp"
#include "game/menus/settings_screen.hpp"
#include "hangar_fixture.hpp"

namespace {

// Runs on the hangar fixture but loads the start menu over it. The tests read the menu from the
// GUI calls it has drawn, so SetUp steps the engine before any of them looks.
struct StartMenuTest : hangar_test::HangarTest {
  ab::Gui& gui() { return ab::UiSystem::of(engine)->gui(); }
  ab::Input& input() { return *engine.service<ab::Input>(); }
  void SetUp() override {
    HangarTest::SetUp();
    engine.registerScene(kStartMenuSceneIndex, std::string(kStartMenuSceneName),
                         [](ab::Scene& s) { buildStartMenuOverlay(s, kStartMenuSceneIndex); });
    engine.loadScene(kStartMenuSceneIndex);
    steps(3);
  }
  // Finds the nth call of one kind in drawing order, counted from 0, or null if fewer were drawn.
  // The counter moves only when the kind matches, so a label between two buttons does not shift
  // the button numbers.
  const ab::GuiCall* Call(ab::GuiCall::Kind kind, size_t nth) {
    size_t seen = 0;
    for (const ab::GuiCall& c : gui().calls())
      if (c.kind == kind && seen++ == nth) return &c;
    return nullptr;
  }
  // Presses and releases the mouse over a GUI rectangle (top-left origin) on two frames.
  void Click(const ab::GuiRect& r) {
    const ab::Vec2 screen = ab::UiSystem::of(engine)->screenSize();
    // GUI rectangles count y from the top and the mouse from the bottom, hence the subtraction. On
    // a screen 600 high, a button at y 300 with height 45 has its centre at 322.5 from the top, so
    // the mouse goes to 277.5. The rectangle may belong to the recorded calls, so it is read
    // before the first step.
    input().moveMouse({r.x + r.width / 2, screen.y - (r.y + r.height / 2)});
    input().pressMouseButton(0);
    steps(1);
    input().releaseMouseButton(0);
    steps(1);
  }
};

TEST_F(StartMenuTest, BoxesSitWhereTheScreenPutsThem) {
  const ab::Vec2 s = ab::UiSystem::of(engine)->screenSize();
  const ab::GuiCall* title = Call(ab::GuiCall::Kind::Label, 0);
  ASSERT_NE(title, nullptr);
  EXPECT_FLOAT_EQ(title->rect.x, 0.025f * s.x);
  EXPECT_FLOAT_EQ(title->rect.y, 0.02f * s.y);
  const ab::GuiCall* version = Call(ab::GuiCall::Kind::Label, 1);
  ASSERT_NE(version, nullptr);
  EXPECT_NE(version->text.find(AFTERBURN_VERSION), std::string::npos) << version->text;
  const float ys[] = {0.5f, 0.65f, 0.8f};
  for (size_t i = 0; i < 3; ++i) {
    const ab::GuiCall* b = Call(ab::GuiCall::Kind::Button, i);
    ASSERT_NE(b, nullptr) << i;
    EXPECT_FLOAT_EQ(b->rect.x, 0.1f * s.x);
    EXPECT_FLOAT_EQ(b->rect.y, ys[i] * s.y);
    EXPECT_FLOAT_EQ(b->rect.width, 0.125f * s.x);
    EXPECT_FLOAT_EQ(b->rect.height, 0.075f * s.y);
  }
}

TEST_F(StartMenuTest, SettingsOpensTheScreenAndHidesTheMenuButtonsUntilItCloses) {
  // Buttons are numbered in drawing order: 0 starts the game, 1 opens the settings and 2 quits.
  Click(Call(ab::GuiCall::Kind::Button, 1)->rect);
  steps(1);
  SettingsScreen* screen = engine.scene().findComponent<SettingsScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->IsOpen());
  EXPECT_EQ(Call(ab::GuiCall::Kind::Button, 0), nullptr) << "the screen takes the pointer";
  EXPECT_EQ(screen->reloadScene, kStartMenuSceneIndex) << "saving comes back to the menu";
  screen->ScreenButtomEvent("closeSettingScreen");
  steps(2);
  EXPECT_EQ(engine.sceneIndex(), kStartMenuSceneIndex);
  EXPECT_NE(Call(ab::GuiCall::Kind::Button, 0), nullptr);
}

TEST_F(StartMenuTest, TheGameOpensInTheStoredWindowMode) {
  store->setInt(QenPSP::keys::kWindowMode, QenPSP::keys::kFullscreen);
  // SetUp loaded the menu before the window mode was stored, so it is loaded again to apply it.
  engine.loadScene(kStartMenuSceneIndex);
  steps(2);
  EXPECT_TRUE(engine.service<ab::RenderSettings>()->fullscreen());
}

TEST_F(StartMenuTest, StartLoadsTheHangarAndQuitEndsTheGame) {
  // Quitting only raises a request, and the engine still steps afterwards, so the start button can
  // be tried in the same test.
  const ab::GuiRect quit = Call(ab::GuiCall::Kind::Button, 2)->rect;
  Click(quit);
  EXPECT_TRUE(engine.quitRequested());
  Click(Call(ab::GuiCall::Kind::Button, 0)->rect);
  steps(1);
  EXPECT_EQ(engine.sceneIndex(), kHangarSceneIndex);
  EXPECT_EQ(engine.sceneName(), "SampleScene");
}

TEST_F(StartMenuTest, ASettingsFileThatIsDamagedOrCannotBeWrittenIsToldUnderTheVersionLine) {
  auto labelWith = [&](std::string_view text) {
    for (const ab::GuiCall& c : gui().calls())
      if (c.kind == ab::GuiCall::Kind::Label && c.text == text) return true;
    return false;
  };
  const std::string damaged = "Your settings file was damaged and has been set aside; settings start fresh.";
  EXPECT_FALSE(labelWith(damaged)) << "an in-memory store needs no notice";

  // The process id keeps test programs that run at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("afterburn_menu_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the store opens it.
  std::ofstream(dir / "settings.db", std::ios::trunc) << "not a database";
  std::shared_ptr<ab::Store> disk = ab::Store::open(dir.string());
  ASSERT_TRUE(disk->recoveredFromDamage());
  // StoreNotice gives a text key, not the sentence itself, and an empty one when there is nothing
  // to tell.
  EXPECT_EQ(meu::StoreNotice(disk.get()), "ui_menu_store_damaged");
  EXPECT_EQ(meu::StoreNotice(store.get()), "");
  // A data dir that cannot be made: nothing reaches the disk this run.
  std::ofstream(dir / "plain_file") << "x";
  // The path names a plain file where the store needs a directory, so none can be made there.
  std::shared_ptr<ab::Store> unusable = ab::Store::open((dir / "plain_file").string());
  EXPECT_EQ(meu::StoreNotice(unusable.get()), "ui_menu_store_read_only");
  {
    QenPSP::Fpp::Binding onDisk(*disk);
    // Language 1 is English, the language of the sentence that labelWith compares in full.
    disk->setInt(QenPSP::keys::kLang, 1);
    engine.loadScene(kStartMenuSceneIndex);
    steps(3);
    EXPECT_TRUE(labelWith(damaged));
  }
  // The settings helpers go back to the fixture's store before the disk store is let go, so they
  // are not left pointing at it. The store in turn is released before its directory is removed.
  QenPSP::Fpp::bind(store.get());
  disk.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
