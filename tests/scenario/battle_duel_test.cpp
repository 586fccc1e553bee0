// A duel played to its end headless: the player shoots the only bot down, the team with lives
// left wins, the end window opens and the hangar's scene is loaded ten seconds later.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/storage/store.hpp"
#include "game/battle/battle_record.hpp"
#include "game/battle/battle_run.hpp"
#include "game/battle/info_bar.hpp"
#include "game/battle/summon.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/core/settings_keys.hpp"
#include "tests/scenario/battle_fixture.hpp"

using namespace QenPSP;

namespace {

// The hit is handed straight to GetDamage, so the result doesn't depend on aiming or flying; all
// that follows, from burn to scene change, comes from stepping the run.
TEST(BattleDuel, ThePlayerWinsByShootingTheBotDownAndTheGameReturnsToTheHangar) {
  battle::BattleRunOptions options;
  options.choice.mode = battle::BattleMode::Duel;
  options.choice.lives = 1;
  options.choice.spawnAlt = 4000;  // high enough that flying straight on crashes nobody
  options.choice.playerTeam = 1;   // ChaGuan
  scenario::Battle b(options);
  ASSERT_TRUE(b.start());
  battle::BattleRun& run = b.run;
  // Let the spawner run some steps first, as the player list is read right after.
  b.seconds(1);
  summon& spawner = *run.spawner();
  ASSERT_EQ(spawner.players.size(), 2u);
  boom_f* player = spawner.playerAircraft();
  ASSERT_NE(player, nullptr);
  // The order of the two entries isn't assumed: whichever isn't the player is the bot.
  boom_f* bot = spawner.players[0].get() == player ? spawner.players[1].get() : spawner.players[0].get();
  ASSERT_EQ(bot->ui_part->team, Team::DaFangKuai);
  const float price = bot->ui_part->price;

  auto hit = std::make_shared<Damage>();
  // One hit worth the full hp_max is enough to kill, and killer_ui_part is what credits the
  // player.
  hit->get_damage = bot->hp_max;
  hit->weapon_name = "test_cannon";
  hit->type = DamagerType::Bullet;
  hit->killer_ui_part = player->ui_part;
  bot->GetDamage(hit);
  const double hitAt = run.elapsed();

  InfoBar& bar = *run.scoreboard();
  while (run.inBattle() && !bar.missionEnded() && run.elapsed() < hitAt + 10) run.step();
  // The loop above also gives up 10 s after the hit, so a battle that never ends fails here
  // instead of hanging.
  ASSERT_TRUE(bar.missionEnded());
  const double endAt = run.elapsed();
  EXPECT_NEAR(endAt - hitAt, boom_f::kBurnSeconds, 0.1) << "the bot burns, then explodes";
  EXPECT_EQ(bar.outcome(), "ui_game_mission_success");
  EXPECT_TRUE(bar.mission_end_window->activeSelf());
  EXPECT_EQ(bar.enemy_score, 1 - bot->score) << "the team value falls by the unit's score";
  EXPECT_EQ(bar.allies_score, 1);
  ASSERT_EQ(bar.killFeed().size(), 1u);
  // rfind from position 0 can only match at the start, making this a prefix test.
  EXPECT_EQ(bar.killFeed()[0].killer.rfind("Player(", 0), 0u);
  // With hp_max 1000 and price 10000 this would be 5000 + 800 = 5800; the balance must have
  // started at zero.
  EXPECT_FLOAT_EQ(run.store().getFloat(keys::kMoney), bot->hp_max * 5 + price * 0.08f) << "the hit and the kill";
  const battle::BattleRecord& record = *run.record();
  EXPECT_EQ(record.weapons().at("test_cannon").hits, 1);
  EXPECT_EQ(record.scoreOf({player->ui_part->name, player->ui_part->model}), bot->score);

  // 9.9 s and then 10.1 s after the end bracket the ten-second return.
  b.seconds(9.9);
  ASSERT_TRUE(run.inBattle());
  b.seconds(0.2);
  EXPECT_FALSE(run.inBattle());
  EXPECT_EQ(run.engine().sceneIndex(), 0);
}

}  // namespace
