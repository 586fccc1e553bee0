// Ground units in a ground-start battle: they stand on the map's sites only in ground starts, they
// join the live units, and the record counts ground kills and kills made by ground units apart.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "game/battle/battle_record.hpp"
#include "game/battle/battle_run.hpp"
#include "game/battle/summon.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "tests/scenario/battle_fixture.hpp"
#include "game/game_content.hpp"

using namespace QenPSP;

namespace {

// Below 100 m the battle starts on the airfields.
battle::BattleRunOptions battleAt(int spawnAlt) {
  return scenario::customBattle(2, 3000, spawnAlt, 5, battle::PlayerSeat::Straight, 1);
}

int liveGroundUnits(summon& s) {
  int n = 0;
  for (const ab::Ref<boom_f>& u : s.players)
    if (u && u->unitType == UnitVagueType::Ground) ++n;
  return n;
}

DamagePtr lethal(boom_f& victim, UI* from) {
  auto hit = std::make_shared<Damage>();
  hit->get_damage = victim.hp_max;
  hit->weapon_name = "test_cannon";
  hit->killer_ui_part = from;
  return hit;
}

TEST(BattleGroundUnits, StandOnlyInGroundStartsAndTheirKillsAreCountedApart) {
  {
    scenario::Battle air(battleAt(3000));
    ASSERT_TRUE(air.start());
    air.seconds(1);
    EXPECT_EQ(liveGroundUnits(*air.run.spawner()), 0);
  }

  scenario::Battle b(battleAt(50));
  ASSERT_TRUE(b.start());
  b.seconds(1);
  battle::BattleRun& run = b.run;
  summon& s = *run.spawner();
  const battle::BattleRecord& record = *run.record();
  ASSERT_EQ(liveGroundUnits(s), 24);  // one on every site of the map
  boom_f* aircraft = s.playerAircraft();
  ASSERT_NE(aircraft, nullptr);
  boom_f* tank = nullptr;
  for (const ab::Ref<boom_f>& u : s.players)
    if (u && u->unitType == UnitVagueType::Ground && u->ui_part->team != aircraft->ui_part->team &&
        u->entity().name() == "MT-6")
      tank = u.get();
  ASSERT_NE(tank, nullptr);
  boom_f* friendlySite = nullptr;
  for (const ab::Ref<boom_f>& u : s.players)
    if (u && u->unitType == UnitVagueType::Ground && u->ui_part->team == aircraft->ui_part->team) friendlySite = u.get();
  ASSERT_NE(friendlySite, nullptr);

  // The player's aircraft destroys an enemy tank; an enemy bot falls to a friendly ground unit.
  tank->GetDamage(lethal(*tank, aircraft->ui_part.get()));
  boom_f* bot = nullptr;
  for (const ab::Ref<boom_f>& u : s.players)
    if (u && u->unitType == UnitVagueType::Aircraft && u.get() != aircraft) bot = u.get();
  ASSERT_NE(bot, nullptr);
  bot->GetDamage(lethal(*bot, friendlySite->ui_part.get()));
  b.seconds(boom_f::kBurnSeconds + 0.5f);
  EXPECT_EQ(record.groundKills(), 1);
  EXPECT_EQ(record.killsByGround(), 1);
  EXPECT_EQ(liveGroundUnits(s), 23);
}

// Turrets and sites search by tag: an aircraft that does not carry its side's name is never engaged.
TEST(BattleGroundUnits, EveryAircraftTemplateCarriesItsTeamAsItsTag) {
  const ab::Content& c = *shippedGameContent();
  int aircraft = 0;
  for (const std::string& id : c.templateIds()) {
    const ab::TemplateNode& root = c.findTemplate(id)->root;
    const boom_f* health = root.prototype<boom_f>();
    const UI* label = root.prototype<UI>();
    if (!health || !label || health->unitType != UnitVagueType::Aircraft) continue;
    ++aircraft;
    EXPECT_EQ(root.tag, label->team == Team::ChaGuan ? "ChaGuan" : "DaFangKuai") << id;
  }
  EXPECT_GT(aircraft, 2);
}

}  // namespace
