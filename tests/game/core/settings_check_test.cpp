// Keys the game knows, stored with another type than it reads them with.
#include <gtest/gtest.h>

#include "engine/storage/store.hpp"
#include "game/core/settings_check.hpp"
#include "game/core/settings_keys.hpp"

namespace {

TEST(SettingsCheck, NamesEveryKnownKeyOfTheWrongTypeAndNothingElse) {
  auto store = ab::Store::inMemory();
  store->setString("quality_level", "3");   // an int key
  store->setInt("money", 900);              // a float key
  store->setFloat("player_name", 1);        // a string key
  store->setInt("has_aircrafts_4", 1);      // the ownership keys are floats
  store->setInt("target_frame", 60);        // right
  store->setFloat("has_aircrafts_0", 1);    // right
  store->setString("key_Flare", "H");       // not one of the typed keys
  store->setFloat("something_else", 2);     // unknown to the game
  const std::vector<std::string> lines = QenPSP::MistypedSettings(*store);
  ASSERT_EQ(lines.size(), 4u);
  // Sorted by key, as the store lists them.
  EXPECT_EQ(lines[0], "settings: key \"has_aircrafts_4\" holds an int, the game reads a float; it counts as unset");
  EXPECT_EQ(lines[1], "settings: key \"money\" holds an int, the game reads a float; it counts as unset");
  EXPECT_EQ(lines[2], "settings: key \"player_name\" holds a float, the game reads a string; it counts as unset");
  EXPECT_EQ(lines[3], "settings: key \"quality_level\" holds a string, the game reads an int; it counts as unset");
}

}  // namespace
