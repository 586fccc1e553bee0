// The battle's authored detail switches: what each quality level shows of the cloud layer and
// the cloud banks, read from the shipped scoreboard template that the battle scene loads.
#include <gtest/gtest.h>

#include "engine/app/content_startup.hpp"
#include "engine/app/headless.hpp"
#include "engine/app/store_service.hpp"
#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/storage/store.hpp"
#include "game/core/fpp.hpp"
#include "game/core/settings_keys.hpp"
#include "game/fx/lazy_clouds.hpp"
#include "game/game_content.hpp"

// Instantiates the shipped scoreboard template once for each quality level from 0 to 5 and
// compares the visible cloud sphere and the number of active particle systems with a table. Each
// level gets its own engine and memory store, so nothing carries over except the previous bank
// count, which checks that the number never falls as quality rises.
TEST(BattleDetail, QualityLevelsShowMoreCloudsFromLevelToLevelAndLevelZeroNone) {
  auto content = shippedGameContent();
  ASSERT_TRUE(content && content->ok());
  const ab::Template* board = content->findTemplate("ui/score_system");
  ASSERT_NE(board, nullptr);
  struct Case {
    int level;
    bool cloudLayer;
    int banks;
  };
  // Below any real count, so level 0 with its 0 banks passes the comparison.
  int previous = -1;
  for (const Case& c : {Case{0, false, 0}, Case{1, false, 0}, Case{2, true, 0}, Case{3, true, 6}, Case{4, true, 10},
                        Case{5, true, 10}}) {
    SCOPED_TRACE("quality " + std::to_string(c.level));
    ab::Engine engine;
    ab::installHeadlessServices(engine);
    auto store = ab::installMemoryStore(engine);
    QenPSP::Fpp::Binding binding(engine);
    // Stored before the board is instantiated, so its parts find the level already set when they
    // start.
    store->setInt(QenPSP::keys::kQualityLevel, c.level);
    ab::Entity* root = engine.scene().instantiate(*board, ab::Vec3{}, ab::Quat::identity());
    engine.step();
    engine.step();
    ab::Entity* sphere = root->findChild("CloudSphere");
    ASSERT_NE(sphere, nullptr);
    // Checks the whole parent chain, so a sphere under a switched-off parent counts as hidden.
    EXPECT_EQ(sphere->activeInHierarchy(), c.cloudLayer);
    EXPECT_NE(sphere->getComponent<LazyClouds>(), nullptr);
    int banks = 0, puffs = 0;
    // The scene holds nothing but the board, so every active particle system found counts as a
    // bank.
    for (const ab::ParticleSystem* p : engine.scene().findComponents<ab::ParticleSystem>())
      if (p->entity().activeInHierarchy()) ++banks, puffs += p->particleCount();
    EXPECT_EQ(banks, c.banks);
    // From level 3 to 4 this compares 10 with 6; equal counts, as from 4 to 5, pass too.
    EXPECT_GE(banks, previous) << "a higher level never shows less";
    if (c.banks > 0) {
      EXPECT_GT(puffs, 0) << "the banks burst their puffs as they show";
    }
    previous = banks;
  }
}
