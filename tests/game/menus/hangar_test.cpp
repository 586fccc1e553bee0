// The shipped hangar headless: start-up writes, the cards, buying, the display, the join sequence
// and the battle parameters.
#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/combat/weapon_system.hpp"
#include "game/core/settings_keys.hpp"
#include "game/pilot/bot_controls.hpp"
#include "game/menus/loadout_manager.hpp"
#include "engine/ui/dropdown.hpp"
#include "game/menus/s_buttom.hpp"
#include "game/menus/text_keys.hpp"
#include "hangar_fixture.hpp"

using namespace QenPSP;
using hangar_test::HangarTest;

namespace {

constexpr int kKestrel = 0;  // ChaGuan, free
constexpr int kFirstDaFangKuai = 8;  // the DaFangKuai starter, always owned
constexpr int kSideSize = 8;         // aircraft a side
constexpr int kLancer = 13;  // DaFangKuai, 60000
constexpr float kLancerPrice = 60000;

// An unset reference gives a marker instead of a null access, so a missing label fails as a
// readable text mismatch.
std::string ShownText(const ab::Ref<ab::Text>& t) { return t ? t->text : "<none>"; }

TEST_F(HangarTest, AFreshStoreGetsTheFirstRunSettingsAtHangarStart) {
  main_ui& ui = open();
  EXPECT_EQ(store->getInt(keys::kFirstTimePlay), 1);
  EXPECT_FLOAT_EQ(store->getFloat(keys::kGlobalVolume), 1.0f);
  EXPECT_FLOAT_EQ(store->getFloat(keys::kEngineVolume), 0.25f);
  EXPECT_FLOAT_EQ(store->getFloat(keys::kWeaponVolume), 0.25f);
  EXPECT_FLOAT_EQ(store->getFloat(keys::kEnvVolume), 0.25f);
  EXPECT_FLOAT_EQ(store->getFloat(keys::kBgmVolume), 0.12f);
  EXPECT_FLOAT_EQ(store->getFloat(keys::kMouseSensitivity), 0.75f);
  EXPECT_FLOAT_EQ(store->getFloat(keys::kTsSensitivity), 0.1f);
  EXPECT_EQ(store->getInt(keys::kTargetFrame), 60);
  EXPECT_EQ(store->getInt(keys::kVerticalSynchronization), 1);
  EXPECT_EQ(store->getInt(keys::kQualityLevel), 3);
  const std::string name = store->getString(keys::kPlayerName);
  // substr throws when its start lies beyond the end, so the start is capped at the name's length.
  // A name that is too short then leaves an empty number, which the check for seven digits
  // rejects.
  const std::string number = name.substr(std::min(name.size(), std::string("Player#").size()));
  EXPECT_EQ(name.rfind("Player#", 0), 0u) << name;
  EXPECT_TRUE(number.size() == 7 && number.find_first_not_of("0123456789") == std::string::npos) << name;
  EXPECT_EQ(ui.ui_inputfield->text(), name);
  // Ownership is stored as the float 1 under a key for each aircraft. Numbers 0 and 8 are the
  // starters of the two sides.
  EXPECT_FLOAT_EQ(store->getFloat(keys::HasAircraftKey(0)), 1.0f);
  EXPECT_FLOAT_EQ(store->getFloat(keys::HasAircraftKey(8)), 1.0f);
  EXPECT_EQ(store->getInt(keys::kLang), 0);
}

// Pins the limit from both sides: 29 is replaced by 60 together with the other two graphics
// settings, while 30 leaves all three as stored.
TEST_F(HangarTest, AFrameTargetOf29BringsBackTheGraphicsDefaultsAnd30DoesNot) {
  for (int target : {29, 30}) {
    // Marks the first run as done. Otherwise the first-run defaults would write 60, 1 and 3
    // themselves and hide what the frame target decides.
    store->setInt(keys::kFirstTimePlay, 1);
    store->setInt(keys::kTargetFrame, target);
    store->setInt(keys::kVerticalSynchronization, 0);
    store->setInt(keys::kQualityLevel, 1);
    open();
    const bool reset = target == 29;
    EXPECT_EQ(store->getInt(keys::kTargetFrame), reset ? 60 : 30) << target;
    EXPECT_EQ(store->getInt(keys::kVerticalSynchronization), reset ? 1 : 0) << target;
    EXPECT_EQ(store->getInt(keys::kQualityLevel), reset ? 3 : 1) << target;
  }
}

TEST_F(HangarTest, CardsListTheChosenSideWithPricesOrOwned) {
  main_ui& ui = open();
  ui.Select_Team(0);  // DaFangKuai: vehicle numbers 8 to 15
  std::vector<SButtom*> cards;
  // The list is indexed by vehicle number, so entries of the side not shown are empty and are
  // skipped here.
  for (auto& b : ui.select_window_buttoms)
    if (b) cards.push_back(b.get());
  ASSERT_EQ(cards.size(), size_t(kSideSize));
  for (int i = 0; i < kSideSize; ++i) {
    EXPECT_EQ(cards[size_t(i)]->vehicle, kFirstDaFangKuai + i);
    // Cards start at 205 and stand 300 apart; the lancer, sixth in its row, sits at 205 + 300 * 5
    // = 1705. The parent's width below follows the same rule with the full count: 205 + 300 * 8 =
    // 2605.
    EXPECT_EQ(cards[size_t(i)]->entity().getComponent<ab::RectTransform>()->anchoredPosition.x, 205 + 300 * i);
  }
  EXPECT_EQ(ShownText(cards[0]->text_gold), ui.Text(text_keys::kOwn)) << "the starter is owned";
  SButtom* lancer = cards[kLancer - kFirstDaFangKuai];
  EXPECT_EQ(ShownText(lancer->text_gold), "60000 " + ui.Text(text_keys::kGold));
  EXPECT_EQ(ShownText(lancer->text_model), ui.Text("model_lancer"));
  EXPECT_EQ(ui.ui_select_buttom_parent->getComponent<ab::RectTransform>()->sizeDelta.x, 205 + 300 * kSideSize);

  ui.Select_Team(1);
  // The child count below is taken a step after the switch, when the old cards must have left the
  // parent, not just the list.
  steps(1);
  int live = 0;
  for (auto& b : ui.select_window_buttoms) live += b ? 1 : 0;
  EXPECT_EQ(live, kSideSize);
  EXPECT_EQ(ui.ui_select_buttom_parent->getComponent<ab::RectTransform>()->entity().children().size(), size_t(kSideSize))
      << "the other side's cards are gone";
}

// The stored side and aircraft must agree with the cards listed. With nothing stored the hangar
// falls back to ChaGuan, and an aircraft number outside the catalogue still leaves the stored side
// in force.
TEST_F(HangarTest, TheHangarOpensOnTheSideOfTheAircraftOnDisplay) {
  struct Case {
    const char* what;
    int selectPlane;  // -1: not stored
    int playerTeam;   // -1: not stored
    Team side;
  };
  const Case cases[] = {
      {"a fresh store", -1, -1, Team::ChaGuan},
      {"back from a battle flown for DaFangKuai", kFirstDaFangKuai, 0, Team::DaFangKuai},
      {"back from one flown for ChaGuan", kKestrel, 1, Team::ChaGuan},
      {"a stored aircraft beyond the catalogue", 99, 0, Team::DaFangKuai},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty store, so a side or aircraft written by the case before
    // cannot decide this one.
    store->removeAll();
    if (c.selectPlane >= 0) store->setInt(keys::kSelectPlane, c.selectPlane);
    if (c.playerTeam >= 0) store->setInt(keys::kPlayerTeam, c.playerTeam);
    main_ui& ui = open();
    EXPECT_EQ(ui.team, c.side);
    int cards = 0;
    for (auto& b : ui.select_window_buttoms) {
      if (!b) continue;
      ++cards;
      // Reads the side from the aircraft's template, so no copy has to be spawned to check a card.
      const UI* id = ui.AircraftTemplate(b->vehicle)->root.prototype<UI>();
      EXPECT_EQ(id->team, c.side) << b->vehicle;
    }
    EXPECT_EQ(cards, kSideSize);
    // Only numbers 0 to 15 name an aircraft, so the fresh store (-1) and 99 skip this check. For
    // the others the finished fade must leave the stored side as it was: 0 for DaFangKuai, 1 for
    // ChaGuan.
    if (c.selectPlane >= 0 && c.selectPlane < 2 * kSideSize) {
      settle();
      EXPECT_EQ(store->getInt(keys::kPlayerTeam), Fpp::TeamToInt(c.side)) << "the display keeps the stored side";
    }
  }
}

TEST_F(HangarTest, ALongSideListShowsAWindowOfCardsAtATimeAndScrolls) {
  main_ui& ui = open();
  ui.aircrafts.assign(9, ui.aircrafts.at(kKestrel));  // nine ChaGuan aircraft
  // The cards made at opening belong to the old list, so they are cleared before the new ones are
  // built.
  ui.Clear_Select_Window_Buttoms();
  ui.Update_Select_Window();
  // A window must hold more than one card but fewer than nine, or there would be nothing to
  // scroll.
  const int perWindow = ui.CardsPerWindow();
  ASSERT_GT(perWindow, 1);
  ASSERT_LT(perWindow, 9) << "the 1280x720 screen cannot hold nine cards";
  auto shown = [&] {
    std::vector<int> out;
    // Cards outside the window stay in the list but are inactive, so only active ones count as
    // shown.
    for (auto& b : ui.select_window_buttoms)
      if (b && b->entity().activeSelf()) out.push_back(b->vehicle);
    return out;
  };
  EXPECT_EQ(shown().size(), size_t(perWindow));
  EXPECT_EQ(shown().front(), 0);
  // One unit of scroll moves a whole window. With four cards to a window the list would show 0 to
  // 3, then 4 to 7, and then stop at 5 to 8, because the last window stays full.
  ui.Scroll_Select_Window(1);
  EXPECT_EQ(shown().front(), perWindow);
  // Positions count from the window's first card, so after a scroll the new first card stands at
  // 205 again.
  EXPECT_EQ(ui.select_window_buttoms[size_t(perWindow)]->entity().getComponent<ab::RectTransform>()->anchoredPosition.x, 205);
  // Scrolls well past the end to show that the position is held at the last full window; the -9
  // below does the same at the start.
  for (int i = 0; i < 5; ++i) ui.Scroll_Select_Window(1);
  EXPECT_EQ(shown().back(), 8) << "the last window ends with the last card";
  EXPECT_EQ(shown().size(), size_t(perWindow));
  ui.Scroll_Select_Window(-9);
  EXPECT_EQ(shown().front(), 0);
}

// The purchase needs strictly more money than the price: 60000 is refused with a message and
// nothing is taken, 60001 buys and leaves 1.
TEST_F(HangarTest, MoneyEqualToThePriceDoesNotBuyAndOneMoreDoes) {
  main_ui& ui = open();
  ui.Select_Vehicle(kLancer);
  // The buy button is read only after the fade, when the lancer is the aircraft on display.
  settle();
  EXPECT_TRUE(ui.ui_buy_plane_buttom->activeSelf());

  store->setFloat(keys::kMoney, kLancerPrice);
  ui.UI_Buy_Vehicle();
  EXPECT_NE(store->getFloat(keys::HasAircraftKey(kLancer)), 1.0f);
  EXPECT_FLOAT_EQ(store->getFloat(keys::kMoney), kLancerPrice);
  EXPECT_TRUE(ui.ui_msg_window->activeSelf());
  EXPECT_EQ(ShownText(ui.text_window_msg), ui.Text(text_keys::kEventNoEnoughMoney));
  EXPECT_TRUE(ui.ui_msg_close_buttom->activeSelf());
  ui.UI_Close_Msg_Window();

  store->setFloat(keys::kMoney, kLancerPrice + 1);
  ui.UI_Buy_Vehicle();
  EXPECT_FLOAT_EQ(store->getFloat(keys::HasAircraftKey(kLancer)), 1.0f);
  EXPECT_FLOAT_EQ(store->getFloat(keys::kMoney), 1.0f);
  EXPECT_EQ(ui.switchAircraftSetp, 0) << "a purchase restarts the fade";
  // The purchase itself only restarts the display. The hidden buy button, the stored selection and
  // the stored side are checked once the new fade has run.
  settle();
  EXPECT_FALSE(ui.ui_buy_plane_buttom->activeSelf());
  EXPECT_EQ(store->getInt(keys::kSelectPlane), kLancer) << "an owned aircraft on display becomes the selection";
  EXPECT_EQ(store->getInt(keys::kPlayerTeam), 0) << "the lancer flies for DaFangKuai";
}

// The card and the button use different rules: a free aircraft reads as owned on its card, while
// the buy button follows the stored ownership flag.
TEST_F(HangarTest, AFreeAircraftNotOwnedShowsOwnedOnItsCardButStillOffersTheBuyButton) {
  main_ui& ui = open();
  settle();
  // Cleared only after opening, because the hangar's start on a fresh store writes 1 for this
  // aircraft.
  store->setFloat(keys::HasAircraftKey(kKestrel), 0);
  ui.Clear_Select_Window_Buttoms();
  ui.Update_Select_Window();
  ASSERT_TRUE(ui.select_window_buttoms[kKestrel]);
  EXPECT_EQ(ShownText(ui.select_window_buttoms[kKestrel]->text_gold), ui.Text(text_keys::kOwn));
  ui.Update_Vehicle();
  settle();
  EXPECT_TRUE(ui.ui_buy_plane_buttom->activeSelf());
}

TEST_F(HangarTest, APageSwitchRestartsTheFadeAndRebuildsTheCopyUnderFullDarkness) {
  main_ui& ui = open();
  settle();
  // Kept only to compare identity: the pointer held by the hangar must stay the same up to the
  // swap step and differ after it.
  ab::Entity* first = ui.select_vehicle.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ui.seleDisplayWeapon, SelectWeapon::primaryWeapon);
  ui.UI_SwitchShowInfo();
  EXPECT_EQ(ui.seleDisplayWeapon, SelectWeapon::secondWeapon);
  EXPECT_EQ(ui.switchAircraftSetp, 0);
  // Stops one tick before the swap step. The screen must already be black while the old copy still
  // stands there, or the player would see the exchange; the next tick replaces it.
  steps(main_ui::kFadeSwapStep / main_ui::kFadeStepPerTick - 1);
  EXPECT_EQ(ui.select_vehicle.get(), first);
  EXPECT_GT(ui.blackScreen->color.a, 0.99f);
  steps(1);
  EXPECT_NE(ui.select_vehicle.get(), first);
  settle();
  EXPECT_LT(ui.blackScreen->color.a, 0.01f);
  // The pages go round in the order primary, secondary, aircraft figures, so this second switch
  // reaches the aircraft page.
  ui.UI_SwitchShowInfo();
  settle();
  EXPECT_EQ(ui.seleDisplayWeapon, SelectWeapon::nonSelect);
  EXPECT_NE(ShownText(ui.text_info).find(ui.Text(text_keys::kInfoRank) + ":1.0 "), std::string::npos)
      << ShownText(ui.text_info);
}

TEST_F(HangarTest, TheFiguresReadTheControllersWeaponsOfTheStoredSlotAndTheRadar) {
  main_ui& ui = open();
  settle();
  const auto& arms = ui.DisplayedFigures().armament;
  ASSERT_TRUE(arms.primary && arms.radarModel && arms.gunModel);
  EXPECT_TRUE(arms.primary->hasFlightModel) << "a guided missile shows its seeker figures";
  // The name is copied before the slot changes. Without a secondary weapon it is empty, so going
  // from none to one also counts as a change.
  const std::string toAir = arms.secondary ? arms.secondary->model : "";
  ui.ScreenButtomEvent("switchLoadoutUnGuided");  // to-ground
  settle();
  const auto& next = ui.DisplayedFigures().armament;
  EXPECT_NE(next.secondary ? next.secondary->model : "", toAir) << "the secondary line follows the slot";
  // Picks the aircraft page directly; the text follows only when Update_Vehicle restarts the
  // display and the fade has run.
  ui.seleDisplayWeapon = SelectWeapon::nonSelect;
  ui.Update_Vehicle();
  settle();
  const std::string page = ShownText(ui.text_info);
  EXPECT_NE(page.find(ui.Text(text_keys::kInfoRadar) + ":" + *arms.radarModel + " \r\n"), std::string::npos) << page;
  EXPECT_NE(page.find(ui.Text(text_keys::kInfoPrimWeapon) + ":" + arms.primary->model + " x " +
                      std::to_string(arms.maxPrimWeapon)),
            std::string::npos)
      << page;
  EXPECT_FALSE(ui.select_vehicle->getComponent<bot_controls>()->enabled()) << "the copy on the stand never steers";
}

TEST_F(HangarTest, TheLoadoutWindowEditsThePylonsOfTheAircraftOnDisplay) {
  main_ui& ui = open();
  settle();
  ui.UI_Loadout_Window();
  ASSERT_TRUE(ui.ui_loadout_window->activeSelf());
  LoadoutManager& editor = *ui.loadoutManager;
  ASSERT_EQ(editor.luiLoadoutDropDowns.size(), 3u) << "the kestrel's three hard points";
  ab::Dropdown& wing = *editor.luiLoadoutDropDowns[0];
  ASSERT_EQ(wing.options.size(), 4u);
  EXPECT_EQ(wing.options[0], "Void");
  // Entry 0 is Void, so entry n stores weapon index n - 1: entry 2 becomes 1, and the two
  // untouched pylons become -1.
  wing.setValue(2);
  editor.Event("UpdateLoadout");
  EXPECT_EQ(store->getString(keys::kLoadout), "1,-1,-1,");

  ui.UI_Loadout_Window();  // closed, then opened again for the same aircraft: one set of dropdowns
  ui.UI_Loadout_Window();
  // Gives the dropdowns of the first opening a step to leave the panel; six children here would
  // mean that both sets remained.
  steps(1);
  EXPECT_EQ(editor.luiLoadoutDropDowns.size(), 3u);
  EXPECT_EQ(editor.luiLoadoutPanel->entity().children().size(), 3u);
}

// Opened in the first second, before the first aircraft stands on the display, and kept open while
// the player picks another: the dropdowns always belong to the aircraft shown.
TEST_F(HangarTest, TheOpenLoadoutWindowFollowsTheAircraftOnDisplay) {
  main_ui& ui = open();
  ui.UI_Loadout_Window();
  LoadoutManager& editor = *ui.loadoutManager;
  // No fade has run yet, so there is no aircraft to take pylons from, and the window must open
  // empty without failing.
  EXPECT_TRUE(editor.luiLoadoutDropDowns.empty()) << "nothing on the stand yet";
  settle();
  ASSERT_EQ(editor.luiLoadoutDropDowns.size(), 3u) << "the kestrel's hard points once it stands there";
  // The editor must point at the weapon system of the copy now on display, since a swap replaces
  // the whole copy.
  EXPECT_EQ(editor.weaponSystem.get(), ui.select_vehicle->getComponent<WeaponSystem>());

  ui.Select_Vehicle(1);  // the pipit: no pylon system of its own
  settle();
  EXPECT_TRUE(editor.luiLoadoutDropDowns.empty());
  EXPECT_TRUE(editor.luiLoadoutPanel->entity().children().empty()) << "the kestrel's dropdowns are gone";

  // The kestrel has three hard points, so an editor that still followed the display while closed
  // would fill up again here.
  ui.UI_Loadout_Window();  // closed: a new aircraft leaves the editor alone
  ui.Select_Vehicle(0);
  settle();
  EXPECT_TRUE(editor.luiLoadoutDropDowns.empty());
}

// The waits add up to 1.1, 3.4 and 3.6 seconds: the message shows at the first, the hangar still
// runs at the second, and the battle has loaded by the third.
TEST_F(HangarTest, StartingWithAnOwnedAircraftLoadsTheBattleAfterThreeAndAHalfSeconds) {
  main_ui& ui = open();
  settle();
  ui.UI_StartGame();
  EXPECT_TRUE(ui.ui_loading_window->activeSelf());
  engine.stepSeconds(1.1);
  EXPECT_TRUE(ui.ui_msg_window->activeSelf());
  EXPECT_EQ(ShownText(ui.text_window_msg), ui.Text(text_keys::kEventLoadingGame));
  EXPECT_FALSE(ui.ui_msg_close_buttom->activeSelf());
  engine.stepSeconds(2.3);
  EXPECT_EQ(engine.sceneIndex(), kHangarSceneIndex);
  engine.stepSeconds(0.2);
  EXPECT_EQ(engine.sceneIndex(), HangarTest::kBattle);
}

TEST_F(HangarTest, WithoutABattleSceneTheLoadingWindowCloses) {
  // The fixture's own engine already has a battle scene registered, so this case needs an engine
  // of its own.
  ab::Engine bare;  // the same hangar in an engine that has no battle registered
  game_test::ShippedGame bareGame;
  ASSERT_TRUE(bareGame.install(bare));
  registerHangarScene(bare);
  bare.loadScene(kHangarSceneIndex);
  bare.stepSeconds(0.1);
  main_ui* ui = bare.scene().findComponent<main_ui>();
  ASSERT_NE(ui, nullptr);
  ui->UI_StartGame();
  // Just past the three and a half seconds after which the battle would load, so the failed join
  // has already closed both windows.
  bare.stepSeconds(3.6);
  EXPECT_EQ(bare.sceneIndex(), kHangarSceneIndex);
  EXPECT_FALSE(ui->ui_loading_window->activeSelf());
  EXPECT_FALSE(ui->ui_msg_window->activeSelf());
}

TEST_F(HangarTest, StartingWithAnAircraftNotOwnedOnlySaysSo) {
  main_ui& ui = open();
  ui.Select_Vehicle(kLancer);
  settle();
  ui.UI_StartGame();
  EXPECT_EQ(ShownText(ui.text_window_msg), ui.Text(text_keys::kEventHaveNotAircraft));
  EXPECT_FALSE(ui.ui_loading_window->activeSelf());
  // Longer than the join sequence takes, so a start that had slipped through would have changed
  // the scene by now.
  engine.stepSeconds(4);
  EXPECT_EQ(engine.sceneIndex(), kHangarSceneIndex);
}

TEST_F(HangarTest, BattleModesWriteTheirPresets) {
  struct Case {
    const char* mode;
    int maxPlayer, spawnDis, spawnAlt, spawnCount;
  };
  // With a bot count step of 1.
  const Case cases[] = {{"fullMode", 32, 0, 0, 30}, {"fastMode", 16, 25000, 6000, 10}, {"duelMode", 2, 3000, 100, 10}};
  for (const Case& c : cases) {
    // Choosing a mode starts the join sequence and opens the loading window, so each mode begins
    // with a freshly loaded hangar.
    main_ui& ui = open();
    store->setInt(keys::kBotCount, 1);
    ui.ScreenButtomEvent("openModeSelectScreen");
    EXPECT_TRUE(ui.ui_select_mode_base->activeSelf());
    ui.ScreenButtomEvent(c.mode);
    EXPECT_EQ(store->getInt(keys::kMaxPlayer), c.maxPlayer) << c.mode;
    EXPECT_EQ(store->getInt(keys::kSpawnDis), c.spawnDis) << c.mode;
    EXPECT_EQ(store->getInt(keys::kSpawnAlt), c.spawnAlt) << c.mode;
    EXPECT_EQ(store->getInt(keys::kSpawnCount), c.spawnCount) << c.mode;
    EXPECT_FALSE(ui.ui_select_mode_base->activeSelf()) << c.mode;
    EXPECT_TRUE(ui.ui_loading_window->activeSelf()) << c.mode;
  }
}

// A field is written only when its text is a number. "high" leaves the altitude at 500, and an
// empty spawn count leaves its key absent instead of storing 0.
TEST_F(HangarTest, TheCustomBattleWindowStoresWhatParsesAndKeepsTheRest) {
  main_ui& ui = open();
  store->setInt(keys::kMaxPlayer, 7);
  store->setInt(keys::kSpawnAlt, 500);
  ui.UI_Config_Window();
  EXPECT_TRUE(ui.ui_config_window->activeSelf());
  EXPECT_EQ(ui.ui_maxplayer_inputfield->text(), "7") << "the fields show the stored battle";
  ui.ui_maxplayer_inputfield->setText("24");
  ui.ui_spawndis_inputfield->setText("8000");
  ui.ui_winscore_inputfield->setText("high");  // the altitude field
  ui.ui_spawncount_inputfield->setText("");
  // Closing is also what saves: the same call that hides the window reads the four fields into the
  // store.
  ui.UI_Close_Msg_Window();
  EXPECT_FALSE(ui.ui_config_window->activeSelf());
  EXPECT_EQ(store->getInt(keys::kMaxPlayer), 24);
  EXPECT_EQ(store->getInt(keys::kSpawnDis), 8000);
  EXPECT_EQ(store->getInt(keys::kSpawnAlt), 500);
  EXPECT_FALSE(store->has(keys::kSpawnCount));
}

TEST_F(HangarTest, TheNameFieldIsStoredEveryStepAndMoneyShown) {
  main_ui& ui = open();
  store->setFloat(keys::kMoney, 1234.5f);
  // Changing the text stores nothing at once; the next step copies it to the store and refreshes
  // the money line.
  ui.ui_inputfield->setText("Ace");
  steps(1);
  EXPECT_EQ(store->getString(keys::kPlayerName), "Ace");
  EXPECT_EQ(ShownText(ui.text_money), "1234.5");
}

}  // namespace
