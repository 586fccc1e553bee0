// The loadout editor: one dropdown per pylon, spread about the panel's centre, applied and stored.
#include "game/menus/loadout_manager.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/combat/weapon_system_loadout.hpp"
#include "game/core/settings_keys.hpp"
#include "tests/game/combat/weapon_system_fixture.hpp"

namespace {

// Places an editor and its panel in the scene of the weapon fixture, whose SetUp must run first
// because the scene comes from there.
struct LoadoutManagerTest : weapon_test::WeaponTest {
  LoadoutManager* editor = nullptr;
  ab::RectTransform* panel = nullptr;

  void SetUp() override {
    WeaponTest::SetUp();
    ab::Entity* e = engine.scene().createEntity("Editor");
    editor = e->addComponent<LoadoutManager>();
    panel = engine.scene().createEntity("Panel")->addComponent<ab::RectTransform>();
    panel->sizeDelta = {500, 150};
    editor->luiLoadoutPanel = panel;
    editor->luiLoadoutDropDown = {"ui/pylon_dropdown", &T("ui/pylon_dropdown")};
  }
  // Points the editor at an aircraft and starts it by message, so the dispatch by event name is
  // tested too.
  void Edit(WeaponSystem& w) {
    editor->weaponSystem = &w;
    editor->entity().sendMessage("Event", std::string("InitializeWeaponManager"));
  }
};

// Dropdowns stand 160 apart, and the one at index n / 2, rounded down, sits at the centre. Five
// run from -320 to 320, but four run from -320 to 160. The panel is 160 * (n + 1) wide: 960 and
// 800. The second aircraft reuses the editor, so the first one's dropdowns must be replaced.
TEST_F(LoadoutManagerTest, DropdownsSpreadAboutTheCentreAndThePanelFitsThem) {
  struct Case {
    const char* aircraft;
    std::vector<float> x;
    float width;
  } cases[] = {{"test/armed5", {-320, -160, 0, 160, 320}, 960}, {"test/armed4", {-320, -160, 0, 160}, 800}};
  for (const Case& c : cases) {
    Edit(Spawn(c.aircraft));
    ASSERT_EQ(editor->luiLoadoutDropDowns.size(), c.x.size()) << c.aircraft;
    for (size_t i = 0; i < c.x.size(); ++i) {
      const ab::Dropdown* d = editor->luiLoadoutDropDowns[i].get();
      EXPECT_EQ(d->rect().anchoredPosition.x, c.x[i]) << c.aircraft << " " << i;
      EXPECT_EQ(d->rect().anchoredPosition.y, 10) << "only moved sideways";
      EXPECT_TRUE(d->entity().activeSelf());
    }
    EXPECT_EQ(panel->sizeDelta.x, c.width);
    EXPECT_EQ(panel->sizeDelta.y, 150);
  }
}

// A weapon allowed twice is listed twice, which keeps an entry's place equal to its weapon index
// plus one.
TEST_F(LoadoutManagerTest, OptionsAreVoidAndEachAllowedWeaponStartingAtVoid) {
  WeaponSystem& w = Spawn("test/armed3");
  Choose(w, 0, 2);
  Edit(w);
  const ab::Dropdown* d = editor->luiLoadoutDropDowns.at(0).get();
  EXPECT_EQ(d->options, (std::vector<std::string>{"Void", "HS-5", "HS-6", "HS-5"}));
  EXPECT_EQ(d->value(), 0) << "whatever the pylon carries";
}

TEST_F(LoadoutManagerTest, ApplyingSetsThePylonsReloadsAndStoresTheString) {
  WeaponSystem& w = Spawn("test/armed3");
  editor->Event("UpdateLoadout");  // no dropdowns yet: nothing happens
  EXPECT_FALSE(store->has(QenPSP::keys::kLoadout));

  Edit(w);
  // Entries 3 and 2 store indexes 2 and 1, and the untouched middle pylon stores -1. Only the two
  // filled pylons yield weapons after the reload.
  editor->luiLoadoutDropDowns[0]->setValue(3);
  editor->luiLoadoutDropDowns[2]->setValue(2);
  editor->Event("UpdateLoadout");
  EXPECT_EQ(store->getString(QenPSP::keys::kLoadout), "2,-1,1,");
  EXPECT_EQ(w.weapons.size(), 2u);

  // Void on each pylon is still written out as a full string, so an emptied aircraft differs from
  // one with no stored loadout.
  for (auto& d : editor->luiLoadoutDropDowns) d->setValue(0);
  editor->Event("UpdateLoadout");
  EXPECT_EQ(store->getString(QenPSP::keys::kLoadout), "-1,-1,-1,") << "the empty aircraft";
  EXPECT_TRUE(w.weapons.empty());
}

}  // namespace
