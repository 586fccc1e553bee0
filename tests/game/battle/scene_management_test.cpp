// The pilot registry: lookups by id and removal of an exactly equal record.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "game/battle/scene_management.hpp"

using QenPSP::PlayerConfig;

namespace {

// Two calls with the same arguments give equal records, which the removal test relies on to name a
// stored pilot without keeping a reference to it.
PlayerConfig pilot(int id, const std::string& name, int lives = 3) {
  PlayerConfig c;
  c.playerId = id;
  c.playerName = name;
  c.spawnCount = lives;
  return c;
}

// GoogleTest builds a new fixture for each test, so the registry starts empty. The engine must be
// declared before the pointer, whose initializer uses its scene.
struct Registry : ::testing::Test {
  ab::Engine engine;
  SceneManagement* registry = engine.scene().createEntity("Registry")->addComponent<SceneManagement>();
};

TEST_F(Registry, FindPlayerGivesTheFirstIndexWithTheId) {
  EXPECT_EQ(registry->FindPlayer(0), -1);
  registry->AddPlayer(pilot(4, "a"));
  registry->AddPlayer(pilot(7, "b"));
  registry->AddPlayer(pilot(7, "c"));
  EXPECT_EQ(registry->FindPlayer(7), 1);
  EXPECT_EQ(registry->FindPlayer(5), -1);
}

TEST_F(Registry, RemovePlayerTakesOnlyARecordEqualInEveryField) {
  registry->AddPlayer(pilot(1, "a"));
  registry->AddPlayer(pilot(2, "b"));
  registry->AddPlayer(pilot(1, "a"));
  registry->RemovePlayer(pilot(1, "a", 2));  // differs in its lives
  EXPECT_EQ(registry->serverPlayers.size(), 3u);
  // The list is a, b, a here. Only the first equal record goes, leaving b, a in their old order.
  registry->RemovePlayer(pilot(1, "a"));
  ASSERT_EQ(registry->serverPlayers.size(), 2u);
  EXPECT_EQ(registry->serverPlayers[0].playerName, "b");
  EXPECT_EQ(registry->serverPlayers[1].playerName, "a");
}

}  // namespace
