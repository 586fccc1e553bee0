// The stored battle parameters: what the mode buttons write and what the battle reads back, also
// from values typed into the custom battle window or edited by hand.
#include <gtest/gtest.h>

#include <climits>

#include "engine/storage/store.hpp"
#include "game/battle/battle_settings.hpp"
#include "game/core/settings_keys.hpp"

namespace keys = QenPSP::keys;

namespace {

TEST(BattleSettings, PilotsAndLivesReadBackWithinTheirBounds) {
  struct Case {
    int storedPilots, storedLives, pilots, lives;
  };
  // The first case lies within the bounds and must come back unchanged. The others push one value
  // or both past a limit: too large gives the upper bound, negative gives 0, and a bad value must
  // not disturb its neighbour, as with INT_MAX pilots and 3 lives.
  for (Case c : {Case{16, 30, 16, 30}, Case{INT_MAX, 3, battle::kMostPilots, 3}, Case{-5, -2, 0, 0},
                 Case{4, INT_MAX, 4, battle::kMostLives}, Case{INT_MIN, INT_MIN, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.storedPilots) + " pilots, " + std::to_string(c.storedLives) + " lives");
    auto store = ab::Store::inMemory();
    store->setInt(keys::kMaxPlayer, c.storedPilots);
    store->setInt(keys::kSpawnCount, c.storedLives);
    const BattleSettings s = BattleSettings::read(store.get());
    EXPECT_EQ(s.maxPlayer, c.pilots);
    EXPECT_EQ(s.spawnCount, c.lives);
  }
}

TEST(BattleSettings, SizeStepsGiveTheModesPilotsUpToTheBound) {
  struct Case {
    battle::BattleMode mode;
    int botCount, pilots;
  };
  // In full mode steps 0 and 3 give 16 and 64 pilots, which fits 16 more for each step. At that
  // rate 200000000 steps would come to 3.2 billion, beyond a 32-bit int, so these cases fail if
  // the product wraps before the bound is applied.
  for (Case c : {Case{battle::BattleMode::Full, 0, 16}, Case{battle::BattleMode::Full, 3, 64},
                 Case{battle::BattleMode::Fast, 1, 16}, Case{battle::BattleMode::Full, 200000000, battle::kMostPilots},
                 Case{battle::BattleMode::Fast, INT_MAX, battle::kMostPilots}}) {
    SCOPED_TRACE(c.botCount);
    auto store = ab::Store::inMemory();
    battle::BattleChoice choice;
    choice.mode = c.mode;
    choice.botCount = c.botCount;
    battle::writeBattleChoice(*store, choice);
    EXPECT_EQ(store->getInt(keys::kMaxPlayer), c.pilots);
  }
  // A step below zero must give no pilots, not a negative count.
  EXPECT_EQ(battle::pilotsForSizeStep(16, -7), 0);
}

}  // namespace
