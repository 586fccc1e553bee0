// The menus as a player meets them, in both languages at 800×600, 1280×720 and 1920×1080: the
// hangar (both sides, every figures page, the loadout editor, the battle windows and messages),
// the settings screen with its key bindings and the start menu's title. Nothing may leave the
// screen or its panel, and no text may outgrow its box.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"
#include "game/core/mlu_config.hpp"
#include "game/core/settings_keys.hpp"
#include "game/menus/language_choice.hpp"
#include "game/menus/loadout_manager.hpp"
#include "game/menus/meu.hpp"
#include "game/menus/settings_screen.hpp"
#include "game/menus/text_keys.hpp"
#include "hangar_fixture.hpp"
#include "tests/game/window_layout.hpp"

using namespace QenPSP;

namespace {

const ab::Vec2 kSizes[] = {{800, 600}, {1280, 720}, {1920, 1080}};
struct Language {
  int index;  // the stored "lang": the order of the start menu's and hangar's language list
  const char* code;
};
const Language kLanguages[] = {{0, "zh_cn"}, {1, "en"}};

std::string sizeName(ab::Vec2 s) { return std::to_string(int(s.x)) + "x" + std::to_string(int(s.y)); }

struct MenuLayoutTest : hangar_test::HangarTest {
  std::string languageBefore;
  const MluConfig* table = nullptr;

  void SetUp() override {
    HangarTest::SetUp();
    table = game.content->asset<MluConfig>("lang/table");
    ASSERT_NE(table, nullptr);
    languageBefore = table->selectLu;  // the table is shared by every test of the program
  }
  void TearDown() override {
    if (table) table->selectLu = languageBefore;
  }
  ab::UiSystem& ui() { return *ab::UiSystem::of(engine); }

  // Looks at everything under `root` at every size, and that what each of `panels` holds stays in
  // it (a panel's path, or "content path:panel path"); `what` names the state in the failure.
  void expectTidy(const ab::Entity& root, const std::string& what, const std::vector<std::string>& panels) {
    for (ab::Vec2 size : kSizes) {
      ui().setScreenSize(size);
      engine.step();
      std::vector<std::string> found = window_layout::problems(root, size);
      for (const std::string& spec : panels) {
        const size_t colon = spec.find(':');
        const ab::Entity* content = root.findChild(spec.substr(0, colon));
        const ab::Entity* panel = colon == std::string::npos ? content : root.findChild(spec.substr(colon + 1));
        const ab::Widget* frame = panel ? panel->getComponent<ab::Widget>() : nullptr;
        ASSERT_TRUE(content && frame) << spec;
        if (!frame->isActiveAndEnabled()) continue;
        for (std::string& line : window_layout::outside(*content, *frame)) found.push_back(std::move(line));
      }
      EXPECT_TRUE(found.empty()) << what << " at " << sizeName(size) << ":" << window_layout::join(found);
    }
  }
};

const std::vector<std::string> kHangarPanels = {"SelectWindow/Content:SelectWindow", "Panel", "LoadoutPanel", "ModeSelect",
                                                "ConfigWindow", "MsgWindow"};

TEST_F(MenuLayoutTest, HangarWindowsFitTheScreenInBothLanguages) {
  for (const Language& lang : kLanguages) {
    SCOPED_TRACE(lang.code);
    store->setInt(keys::kLang, lang.index);
    store->setFloat(keys::kMoney, 100);
    main_ui& hangar = open();
    settle();
    ASSERT_EQ(table->selectLu, lang.code);
    const ab::Entity& root = hangar.entity();
    for (int side : {1, 0}) {
      hangar.Select_Team(side);
      for (int page = 0; page < 3; ++page) {
        expectTidy(root, "side " + std::to_string(side) + ", figures page " + std::to_string(page), kHangarPanels);
        hangar.UI_SwitchShowInfo();
        settle();
      }
    }

    hangar.Select_Team(1);
    hangar.Select_Vehicle(0);  // the kestrel: the one whose pylons the loadout editor lists
    settle();
    hangar.UI_Loadout_Window();
    ASSERT_TRUE(hangar.ui_loadout_window->activeSelf());
    ASSERT_FALSE(hangar.loadoutManager->luiLoadoutDropDowns.empty());
    expectTidy(root, "the loadout editor", kHangarPanels);
    for (ab::Vec2 size : kSizes) {  // it opens beside the figures, over the stand
      ui().setScreenSize(size);
      engine.step();
      const auto box = [&](const char* path) { return window_layout::boundsOf(*root.findChild(path)->getComponent<ab::Widget>()); };
      EXPECT_FALSE(box("LoadoutPanel").overlaps(box("Panel"))) << sizeName(size);
      EXPECT_FALSE(box("LoadoutPanel").overlaps(box("ModelName"))) << sizeName(size);
    }
    hangar.UI_Loadout_Window();

    hangar.ScreenButtomEvent("openModeSelectScreen");
    expectTidy(root, "the battle modes", kHangarPanels);
    hangar.ScreenButtomEvent("closeModeSelectScreen");
    hangar.UI_Config_Window();
    expectTidy(root, "the custom battle window", kHangarPanels);
    hangar.UI_Close_Msg_Window();
    for (std::string_view message : {text_keys::kEventNoEnoughMoney, text_keys::kEventHaveNotAircraft}) {
      hangar.UI_Msg_Window(table->Load(message), true);
      expectTidy(root, std::string(message), kHangarPanels);
    }
    hangar.UI_Close_Msg_Window();

    hangar.UI_Loading_Window();  // the join sequence: the loading screen, then its message over it
    hangar.UI_Msg_Window(table->Load(text_keys::kEventLoadingGame), false);
    expectTidy(root, "the loading screen", kHangarPanels);
    for (ab::Vec2 size : kSizes) {
      ui().setScreenSize(size);
      engine.step();
      const auto* title = root.findChild("LoadingWindow/Text")->getComponent<ab::Widget>();
      const auto* message = root.findChild("MsgWindow")->getComponent<ab::Widget>();
      EXPECT_FALSE(window_layout::inkOf(*title).overlaps(window_layout::boundsOf(*message))) << sizeName(size);
    }
    const std::vector<ab::Entity*> order = root.children();  // the message draws over the dimmed screen
    EXPECT_LT(std::find(order.begin(), order.end(), hangar.ui_loading_window.get()),
              std::find(order.begin(), order.end(), hangar.ui_msg_window.get()));
    hangar.UI_Close_Msg_Window();
    hangar.ui_loading_window->setActive(false);

    SettingsScreen* settings = hangar.settingsScreen.get();
    ASSERT_NE(settings, nullptr);
    settings->Open();
    expectTidy(settings->entity(), "the settings screen", {"Screen"});
    ASSERT_TRUE(settings->ScreenButtomEvent("openKeyBindings"));
    expectTidy(settings->entity(), "the key bindings", {"Screen"});
    settings->ScreenButtomEvent("closeKeyBindings");
  }
}

// The title keeps its size by the window's height until a narrow window has no room for it.
TEST_F(MenuLayoutTest, StartMenuTitleStaysOnScreen) {
  for (const Language& lang : kLanguages) {
    SCOPED_TRACE(lang.code);
    store->setInt(keys::kLang, lang.index);
    engine.registerScene(kStartMenuSceneIndex, std::string(kStartMenuSceneName),
                         [](ab::Scene& s) { buildStartMenuOverlay(s, kStartMenuSceneIndex); });
    engine.loadScene(kStartMenuSceneIndex);
    steps(2);
    meu* menu = engine.scene().findComponent<meu>();
    ASSERT_NE(menu, nullptr);
    const std::string title = table->Load(text_keys::kMenuTitle);
    for (ab::Vec2 size : kSizes) {
      SCOPED_TRACE(sizeName(size));
      ui().setScreenSize(size);
      steps(1);
      const float width = ui().measureText(title, menu->labelcolor.fontSize, false).x;
      EXPECT_LE(0.025f * size.x + width, size.x);
      EXPECT_GE(menu->labelcolor.fontSize, std::floor(0.125f * size.y * 0.6f)) << "still a title";
      if (size.x / size.y > 1.7f) {
        EXPECT_FLOAT_EQ(menu->labelcolor.fontSize, std::floor(0.125f * size.y));
      }
    }
  }
}

// A quick battle started from the command line skips the menus that pick the language; it reads
// the store it is given, which the settings helpers may not be bound to yet.
TEST_F(MenuLayoutTest, AStoredLanguageIsChosenWithoutTheMenus) {
  store->setInt(keys::kLang, 0);
  const std::unique_ptr<ab::Store> own = ab::Store::inMemory();
  for (const Language& lang : {kLanguages[1], kLanguages[0]}) {
    own->setInt(keys::kLang, lang.index);
    SelectStoredLanguage(*game.content, *own);
    EXPECT_EQ(table->selectLu, lang.code);
  }
}

}  // namespace
