// The game, started on a fresh data dir, writes the first-run settings a player starts with.
#include <gtest/gtest.h>

#include "engine/storage/store.hpp"
#include "tests/visual/screenshot_fixture.hpp"

namespace ab::visual {
namespace {

class FirstRunSettings : public GameScreenshot {};

TEST_F(FirstRunSettings, AFreshDataDirGetsTheDefaultsAndALaterStartKeepsTheirChanges) {
  shoot("first", 1);
  {
    auto store = Store::open(dir.string());
    EXPECT_EQ(store->getInt("first_time_play"), 1);
    EXPECT_FLOAT_EQ(store->getFloat("global_volume"), 1.0f);
    EXPECT_FLOAT_EQ(store->getFloat("engine_volume"), 0.25f);
    EXPECT_FLOAT_EQ(store->getFloat("mouse_sensitivity"), 0.75f);
    EXPECT_EQ(store->getInt("target_frame"), 60);
    EXPECT_EQ(store->getString("player_name").rfind("Player#", 0), 0u);
    store->setFloat("global_volume", 0.5f);
  }
  shoot("second", 1);
  EXPECT_FLOAT_EQ(Store::open(dir.string())->getFloat("global_volume"), 0.5f);
}

}  // namespace
}  // namespace ab::visual
