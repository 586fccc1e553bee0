// The hangar's settings screen and its screen events.
#include "engine/core/scene.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_input.hpp"
#include "engine/ui/toggle.hpp"
#include "game/control/player_action.hpp"
#include "game/core/settings_keys.hpp"
#include "game/menus/key_bindings_panel.hpp"
#include "game/menus/settings_screen.hpp"
#include "hangar_fixture.hpp"

using namespace QenPSP;
using hangar_test::HangarTest;

namespace {

// Opens the hangar first and takes the settings screen from it. The tests mostly drive the screen
// by event name through the hangar, and look at its widgets directly.
struct SettingsScreenTest : HangarTest {
  SettingsScreen* screen = nullptr;
  main_ui* ui = nullptr;
  void SetUp() override {
    HangarTest::SetUp();
    ui = &open();
    screen = ui->settingsScreen.get();
    ASSERT_NE(screen, nullptr);
  }
};

TEST_F(SettingsScreenTest, OpeningFillsTheWidgetsFromTheStore) {
  // The hangar is already open when these values are stored, so they can reach the widgets only
  // through the open event below.
  store->setInt(keys::kBotCount, 2);
  store->setInt(keys::kLang, 1);
  store->setFloat(keys::kBgmVolume, 0.3f);
  store->setFloat(keys::kMouseSensitivity, 1.5f);
  store->setInt(keys::kTargetFrame, 144);
  store->setInt(keys::kVerticalSynchronization, 2);
  store->setInt(keys::kQualityLevel, 4);
  store->setInt(keys::kWindowMode, keys::kFullscreen);
  ui->ScreenButtomEvent("openSettingScreen");
  EXPECT_TRUE(screen->uiSettingScreen->activeSelf());
  EXPECT_EQ(screen->botCountSelect->value(), 2);
  EXPECT_EQ(screen->langSelect->value(), 1);
  EXPECT_FLOAT_EQ(screen->uiSfxSetting_Bgm->value(), 0.3f);
  // The test stores nothing for this slider, nor for the gamepad switch and dead zone below, so
  // they show what holds before the player has chosen.
  EXPECT_FLOAT_EQ(screen->uiSfxSetting_Game->value(), 1.0f);
  EXPECT_EQ(screen->uiConSetting_MouseSensitivity->text(), "1.5");
  EXPECT_EQ(screen->uiGfxSetting_TargetFps->text(), "144");
  EXPECT_FALSE(screen->uiGfxSetting_UseVertSync->isOn()) << "only a stored 1 is on";
  EXPECT_FLOAT_EQ(screen->uiGfxSetting_QualityLevel->value(), 4);
  EXPECT_EQ(screen->uiGfxSetting_WindowMode->value(), 1);
  EXPECT_EQ(screen->uiGfxSetting_WindowMode->options.size(), 2u);
  EXPECT_TRUE(screen->uiConSetting_Gamepad->isOn()) << "controllers are on until turned off";
  EXPECT_FLOAT_EQ(screen->uiConSetting_GamepadDeadZone->value(), 0.2f);
}

TEST_F(SettingsScreenTest, SavingKeepsValuesThatDoNotParseAndTruncatesTheQuality) {
  ui->ScreenButtomEvent("openSettingScreen");
  // Three kinds of typed text: a word is refused and leaves 0.75 in the store, spaces around 0.4
  // are ignored, and 90.5 is no whole number, so the frame target stays 60.
  screen->uiConSetting_MouseSensitivity->setText("fast");
  screen->uiConSetting_TouchScreenSensitivity->setText(" 0.4 ");
  screen->uiGfxSetting_TargetFps->setText("90.5");
  screen->uiGfxSetting_QualityLevel->wholeNumbers = false;  // a slider that can stop between levels
  // 2.9 has to be stored as 2; rounding to the nearest level would give 3.
  screen->uiGfxSetting_QualityLevel->setValue(2.9f);
  screen->uiSfxSetting_Weapon->setValue(0.6f);
  screen->uiGfxSetting_UseVertSync->setIsOn(false);
  screen->langSelect->setValue(1);
  screen->uiGfxSetting_WindowMode->setValue(1);
  screen->uiConSetting_InvertPitch->setIsOn(true);
  screen->uiConSetting_Gamepad->setIsOn(false);
  screen->uiConSetting_GamepadDeadZone->setValue(0.35f);
  // Closing the screen is enough to save: no save event is sent before the store is read.
  ui->ScreenButtomEvent("closeSettingScreen");
  EXPECT_FALSE(screen->uiSettingScreen->activeSelf());
  EXPECT_FLOAT_EQ(store->getFloat(keys::kMouseSensitivity), 0.75f);
  EXPECT_FLOAT_EQ(store->getFloat(keys::kTsSensitivity), 0.4f);
  EXPECT_EQ(store->getInt(keys::kTargetFrame), 60);
  EXPECT_EQ(store->getInt(keys::kQualityLevel), 2);
  EXPECT_FLOAT_EQ(store->getFloat(keys::kWeaponVolume), 0.6f);
  EXPECT_EQ(store->getInt(keys::kVerticalSynchronization), 0);
  EXPECT_EQ(store->getInt(keys::kLang), 1);
  EXPECT_EQ(store->getInt(keys::kInvertPitch), 1);
  // The second argument is the value read when the key is absent, so only a 0 that was really
  // written passes.
  EXPECT_EQ(store->getInt(keys::kGamepadEnabled, 1), 0);
  EXPECT_FLOAT_EQ(store->getFloat(keys::kGamepadDeadZone), 0.35f);
  // Number parsers commonly accept nan and inf, and 1e999 is beyond the range of a float. None of
  // them may replace the 0.4 saved before.
  for (const char* notANumber : {"nan", "inf", "1e999"}) {
    screen->uiConSetting_TouchScreenSensitivity->setText(notANumber);
    screen->Save();
    EXPECT_FLOAT_EQ(store->getFloat(keys::kTsSensitivity), 0.4f) << notANumber;
  }

  // Applied without a restart, and the hangar comes back in the new language.
  const auto* graphics = engine.service<ab::RenderSettings>();
  EXPECT_EQ(graphics->vSyncCount(), 0);
  EXPECT_EQ(graphics->qualityLevel(), 2);
  EXPECT_TRUE(graphics->fullscreen());
  // The language change reloads the hangar during this step, so the new main_ui is looked up in
  // the scene instead of being reached through the pointers taken in SetUp.
  engine.step();
  ASSERT_EQ(engine.sceneIndex(), kHangarSceneIndex);
  main_ui* again = engine.scene().findComponent<main_ui>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->langConfig->selectLu, "en");
}

TEST_F(SettingsScreenTest, OpeningAndSavingUnchangedKeepsEverySensitivityExactly) {
  // The values pass from float to text and back, and must return bit for bit. Six significant
  // digits would not do: 1234567.9 is held as 1234567.875 and would come back as 1234570. The
  // negated copy checks the sign on the other field.
  for (float v : {0.123456791f, 2.5e-7f, 1.5f, 1234567.9f}) {
    store->setFloat(keys::kMouseSensitivity, v);
    store->setFloat(keys::kTsSensitivity, -v);
    ui->ScreenButtomEvent("openSettingScreen");
    screen->Save();
    EXPECT_EQ(store->getFloat(keys::kMouseSensitivity), v) << screen->uiConSetting_MouseSensitivity->text();
    EXPECT_EQ(store->getFloat(keys::kTsSensitivity), -v) << screen->uiConSetting_TouchScreenSensitivity->text();
  }
}

TEST_F(SettingsScreenTest, KeyBindingsShowTheCurrentKeysAndStoreOnlyWhatDiffersFromTheDefault) {
  // The rows are indexed by the action's numeric value, so their order must follow PlayerAction; a
  // missing row makes at() throw.
  auto field = [&](PlayerAction a) { return screen->keyBindings->fields.at(size_t(a)).get(); };
  store->setString("key_Gear", "J");
  ui->ScreenButtomEvent("openSettingScreen");
  ui->ScreenButtomEvent("openKeyBindings");
  EXPECT_TRUE(screen->uiKeyBindingsWindow->activeSelf());
  ASSERT_EQ(screen->keyBindings->fields.size(), size_t(kPlayerActionCount));
  EXPECT_EQ(field(PlayerAction::LaunchMissile)->text(), "Space,A") << "the authored keys, then the pad's";
  EXPECT_EQ(field(PlayerAction::Gear)->text(), "J");

  // The spaces around the list are dropped when it is stored, while the comma between the two keys
  // stays.
  field(PlayerAction::Flare)->setText(" H,Mouse1 ");
  field(PlayerAction::Gear)->setText("");
  ui->ScreenButtomEvent("closeKeyBindings");
  ui->ScreenButtomEvent("saveSetting");
  EXPECT_EQ(store->getString("key_Flare"), "H,Mouse1");
  EXPECT_FALSE(store->has("key_Gear")) << "an emptied row returns to the default";
  EXPECT_FALSE(store->has("key_LaunchMissile"));
}

// The slot starts at 0, so three switches give 1, 2 and then 0 again. Each one must also put
// switchAircraftSetp back to 0.
TEST_F(SettingsScreenTest, TheSecondaryWeaponSlotCyclesThroughThreeAndRestartsTheFade) {
  settle();
  for (int expected : {1, 2, 0}) {
    ui->ScreenButtomEvent("switchLoadoutUnGuided");
    EXPECT_EQ(static_cast<int>(Fpp::secoWeaponType()), expected);
    EXPECT_EQ(ui->switchAircraftSetp, 0);
  }
  // A stored number outside the three slots leads to the first one. Plain counting modulo three
  // would turn 7 into 2, so the range has to be checked separately.
  store->setInt(keys::kCustomWeaponType, 7);
  ui->ScreenButtomEvent("switchLoadoutUnGuided");
  EXPECT_EQ(static_cast<int>(Fpp::secoWeaponType()), 0);
}

}  // namespace
