/*
 * Checks what the start-up defaults write to the settings store: a full set of values on a first
 * run, a language taken from the system's locale string, and on later runs a repair of the
 * graphics values when the frame target is too low. Every test starts from an empty in-memory
 * store and a random source with a fixed seed, and reads the results back by key.
 */
#include "game/menus/settings_defaults.hpp"

#include <gtest/gtest.h>

#include <regex>

#include "engine/core/random.hpp"
#include "engine/storage/store.hpp"
#include "game/core/settings_keys.hpp"

using namespace QenPSP;

namespace {

struct SettingsDefaults : ::testing::Test {
  std::unique_ptr<ab::Store> store = ab::Store::inMemory();
  // The fixed seed gives the same player number on every run, so a failure can be repeated.
  ab::Random random{7};
};

TEST_F(SettingsDefaults, AFreshStoreGetsEveryFirstRunValue) {
  WriteStartDefaults(*store, random, "en_GB.UTF-8");
  const std::pair<std::string_view, float> floats[] = {
      {keys::kBgmVolume, 0.12f},       {keys::kEnvVolume, 0.25f},      {keys::kEngineVolume, 0.25f},
      {keys::kGlobalVolume, 1.0f},     {keys::kWeaponVolume, 0.25f},   {keys::kMouseSensitivity, 0.75f},
      {keys::kTsSensitivity, 0.1f},
  };
  for (auto [key, value] : floats) {
    ASSERT_TRUE(store->entry(key)) << key;
    // The stored type is compared as well as the value, so a number saved under the wrong type
    // fails whatever the getter makes of it.
    EXPECT_EQ(store->entry(key)->type, ab::StoredType::Float) << key;
    EXPECT_FLOAT_EQ(store->getFloat(key), value) << key;
  }
  const std::pair<std::string_view, int> ints[] = {
      {keys::kFirstTimePlay, 1}, {keys::kTargetFrame, 60}, {keys::kVerticalSynchronization, 1}, {keys::kQualityLevel, 3}};
  for (auto [key, value] : ints) {
    ASSERT_TRUE(store->entry(key)) << key;
    EXPECT_EQ(store->entry(key)->type, ab::StoredType::Int) << key;
    EXPECT_EQ(store->getInt(key), value) << key;
  }
  EXPECT_EQ(store->getString(keys::kSelectLanguage), "en");
  EXPECT_FALSE(store->has(keys::kLang)) << "a first run uses language index 0";

  const std::string name = store->getString(keys::kPlayerName);
  std::smatch m;
  // The whole name has to match: the prefix and exactly seven digits, which the group hands on for
  // the range check. The upper bound is exclusive.
  ASSERT_TRUE(std::regex_match(name, m, std::regex("Player#([0-9]{7})"))) << name;
  const int number = std::stoi(m[1]);
  EXPECT_GE(number, kPlayerNumberMin);
  EXPECT_LT(number, kPlayerNumberMax);
}

TEST_F(SettingsDefaults, TheRecordedLanguageFollowsTheSystemLocale) {
  // The language part counts as a whole: zh alone or before an underscore records zh_cn, whatever
  // the region, while zha_CN shares only its first letters and falls to en, as do C and an empty
  // locale.
  const std::pair<const char*, const char*> cases[] = {
      {"zh_CN.UTF-8", "zh_cn"}, {"zh_TW", "zh_cn"}, {"zh", "zh_cn"}, {"en_US.UTF-8", "en"},
      {"de_DE", "en"},          {"C", "en"},        {"", "en"},      {"zha_CN", "en"},
  };
  for (auto [locale, recorded] : cases) {
    ResetConfig(*store, random, locale);
    EXPECT_EQ(store->getString(keys::kSelectLanguage), recorded) << locale;
  }
}

TEST_F(SettingsDefaults, LaterStartsKeepThePlayersChoicesAndMendOnlyABrokenFrameTarget) {
  WriteStartDefaults(*store, random, "");
  store->setFloat(keys::kGlobalVolume, 0.5f);
  store->setString(keys::kPlayerName, "Ace");
  store->setInt(keys::kVerticalSynchronization, 0);
  store->setInt(keys::kTargetFrame, 30);
  WriteStartDefaults(*store, random, "");
  EXPECT_FLOAT_EQ(store->getFloat(keys::kGlobalVolume), 0.5f);
  EXPECT_EQ(store->getString(keys::kPlayerName), "Ace");
  EXPECT_EQ(store->getInt(keys::kVerticalSynchronization), 0);
  EXPECT_EQ(store->getInt(keys::kTargetFrame), 30);

  // 30 was kept above and 29 is not, so the limit lies between them. The repair covers the
  // graphics values together: the target returns to 60 and vertical sync goes from 0 back to 1,
  // although its 0 was a valid choice.
  store->setInt(keys::kTargetFrame, 29);
  WriteStartDefaults(*store, random, "");
  EXPECT_EQ(store->getInt(keys::kTargetFrame), 60);
  EXPECT_EQ(store->getInt(keys::kVerticalSynchronization), 1);
  EXPECT_FLOAT_EQ(store->getFloat(keys::kGlobalVolume), 0.5f) << "only the graphics are reset";
  EXPECT_EQ(store->getString(keys::kPlayerName), "Ace");
}

}  // namespace
