// Hit points, burning, crashing, exploding and who gets the kill, over fixed steps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "tests/game/combat/combat_fixture.hpp"
#include "tests/game/frames_drawn.hpp"

using namespace QenPSP;
using ::testing::ElementsAre;

namespace {

// Drives a unit's damage component through fixed simulation steps and checks what the scoreboard
// and the spawn system were told. Most tests build units and attackers, call begin(), feed damage
// records to GetDamage or drop the unit on the ground, then advance time with seconds(). A lethal
// hit puts the unit in Death, the end of the burn or a ground contact turns that into Explode, and
// the respawn delay ends with the entity destroyed and a replacement requested. The credit follows
// last_damage, the record shared by the health component, the score reports and the kill bars.
TEST_F(CombatTest, TwoHitsInOneStepBurnFiveSecondsAndCreditTheSecondAttacker) {
  Unit victim = unit("victim", Team::DaFangKuai);
  UI* first = attacker("first", Team::ChaGuan);
  UI* second = attacker("second", Team::ChaGuan);
  begin();
  // The first hit leaves 100 - 60 = 40, so only the second one kills. 40 - 60 = -20 shows that hit
  // points are not clamped at zero.
  victim.health->GetDamage(hit(first, 60));
  victim.health->GetDamage(hit(second, 60));
  EXPECT_FLOAT_EQ(victim.health->hp, -20);
  EXPECT_EQ(victim.health->vehicle_state, VehicleState::Death);
  EXPECT_EQ(victim.health->last_damage->killer_ui_part.get(), second);

  // Time stops one step short of the burn's end and then goes one step past it, which pins the
  // explosion to that moment and tolerates a step of rounding.
  seconds(boom_f::kBurnSeconds - kStep);
  EXPECT_EQ(victim.health->vehicle_state, VehicleState::Death);
  EXPECT_TRUE(board->reports.empty());
  seconds(2 * kStep);
  EXPECT_EQ(victim.health->vehicle_state, VehicleState::Explode);
  EXPECT_THAT(reportLines(), ElementsAre("victim:0:3", "second:1:0"));
  ASSERT_EQ(board->killBars.size(), 1u);
  EXPECT_EQ(board->killBars[0]->name, "second");
  EXPECT_EQ(board->killBars[0]->damage_info, victim.health->last_damage);
}

// A unit dropped onto the ground after an optional earlier hit; the kill goes to that hit's author.
struct CrashCase {
  // Becomes the suffix of the generated test's name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  // When false the attacker still exists but never hits, and the crash has to produce its own
  // record.
  bool earlierHit;
  Team attackerTeam;
  bool attackerIsPlayer;
  // Expected report lines in filing order, the victim's before the attacker's.
  std::vector<std::string> reports;
  size_t killBars;
  std::vector<KillType> rewards;  // Player_KillInfo kinds, in order
  bool attackerGone = false;       // the attacker's entity is destroyed right after its hit
};

class CrashAttribution : public CombatTest, public ::testing::WithParamInterface<CrashCase> {};

// The hit takes 10 of 100 points, so the ground is what kills. Credit comes from whatever
// last_damage holds at the explosion, with no expiry over the 30 seconds in between.
TEST_P(CrashAttribution, CreditsTheLastRecordAtTheExplosion) {
  const CrashCase& c = GetParam();
  Unit victim = unit("victim", Team::DaFangKuai);
  UI* enemy = attacker("enemy", c.attackerTeam, c.attackerIsPlayer);
  begin();
  if (c.earlierHit) {
    victim.health->GetDamage(hit(enemy, 10));
    // The enemy pointer dangles from here on. The record's own reference turns empty instead,
    // which the assertion below confirms before the crash is tested.
    if (c.attackerGone) scene().destroy(&enemy->entity());
    seconds(30);  // long before the ground
    if (c.attackerGone) {
      ASSERT_FALSE(victim.health->last_damage->killer_ui_part);
    }
  }
  drop(victim);
  // Half a second is shorter than the burn, so reaching Explode here means the crash skipped the
  // burning phase.
  seconds(0.5f);
  EXPECT_EQ(victim.health->vehicle_state, VehicleState::Explode);
  EXPECT_EQ(reportLines(), c.reports);
  EXPECT_EQ(board->killBars.size(), c.killBars);
  std::vector<KillType> rewards;
  for (auto& k : board->killInfos) rewards.push_back(k.kind);
  EXPECT_EQ(rewards, c.rewards);
  // Without an attacker the crash record still points to a label, one on Team::Void that is no
  // player, so readers of the record find a killer even when nobody did it.
  if (!c.earlierHit) {
    const UI* nobody = victim.health->last_damage->killer_ui_part.get();
    ASSERT_NE(nobody, nullptr);
    EXPECT_EQ(nobody->team, Team::Void);
    EXPECT_FALSE(nobody->player);
    EXPECT_EQ(victim.health->last_damage->killed_ui_part.get(), victim.ui);
  }
}

// A player is paid twice: Crash for the hit itself, then Killed at the explosion. Shooting a team
// mate turns the second into Killed_TeamKill and leaves the attacker's kill count at 0, yet a kill
// bar is still shown. The cases with the attacker gone expect the same results as their
// counterparts with the attacker present.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrashAttribution,
    ::testing::Values(
        CrashCase{"NoEarlierDamage", false, Team::ChaGuan, false, {"victim:0:3"}, 0, {}},
        CrashCase{"EnemyHitMinutesBefore", true, Team::ChaGuan, false, {"victim:0:3", "enemy:1:0"}, 1, {}},
        CrashCase{"PlayerHitBeforePaidForHitAndKill", true, Team::ChaGuan, true, {"victim:0:3", "enemy:1:0"}, 1,
                  {KillType::Crash, KillType::Killed}},
        CrashCase{"TeamMate", true, Team::DaFangKuai, false, {"victim:0:3", "enemy:0:0"}, 1, {}},
        CrashCase{"PlayerTeamKill", true, Team::DaFangKuai, true, {"victim:0:3", "enemy:0:0"}, 1,
                  {KillType::Crash, KillType::Killed_TeamKill}},
        // A long missile flight or a crash minutes after the hit: the attacker may be gone by then.
        CrashCase{"EnemyGoneBefore", true, Team::ChaGuan, false, {"victim:0:3", "enemy:1:0"}, 1, {}, true},
        CrashCase{"PlayerGoneBeforePaidForTheKill", true, Team::ChaGuan, true, {"victim:0:3", "enemy:1:0"}, 1,
                  {KillType::Crash, KillType::Killed}, true},
        CrashCase{"TeamMateGoneBefore", true, Team::DaFangKuai, false, {"victim:0:3", "enemy:0:0"}, 1, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// One hit of 150 against 100 points both hits and kills. The hit's reward is recorded with the
// state from before the damage, Alive, and the kill's reward before the state moves on from Death
// to Explode.
TEST_F(CombatTest, PlayerRewardsCarryTheStateBeforeTheHitAndDeathAtTheKill) {
  Unit victim = unit("victim", Team::DaFangKuai);
  UI* player = attacker("player", Team::ChaGuan, true);
  begin();
  victim.health->GetDamage(hit(player, 150));
  seconds(boom_f::kBurnSeconds + kStep);
  ASSERT_EQ(board->killInfos.size(), 2u);
  EXPECT_EQ(board->killInfos[0].state, VehicleState::Alive);
  EXPECT_EQ(board->killInfos[0].kind, KillType::Crash);
  EXPECT_EQ(board->killInfos[1].state, VehicleState::Death);
  EXPECT_EQ(board->killInfos[1].kind, KillType::Killed);
}

// The kill feed and the scoreboard keep the record; it still names both sides, and what the
// player is paid on, once the wreck has respawned and the attacker is gone too.
TEST_F(CombatTest, KeptRecordsStayReadableAfterBothEntitiesAreGone) {
  Unit victim = unit("victim", Team::DaFangKuai);
  // The second unit stands 50 m aside and crashes unprovoked, giving a record without an attacker
  // to compare with the player's kill.
  Unit crasher = unit("crasher", Team::ChaGuan, {50, 500, 0});
  UI* player = attacker("player", Team::ChaGuan, true);
  begin();
  victim.health->GetDamage(hit(player, 150));
  scene().destroy(&player->entity());
  drop(crasher);
  // The victim has the longer path, burn plus respawn delay; the crasher explodes on contact and
  // is gone earlier. The extra half second covers rounding.
  seconds(boom_f::kBurnSeconds + boom_f::kRespawnSeconds + 0.5f);
  ASSERT_EQ(spawner->requests.size(), 2u) << "both wrecks asked for their replacement and were destroyed";

  ASSERT_EQ(board->killBars.size(), 1u) << ::testing::PrintToString(reportLines());
  const Damage& kill = *board->killBars[0]->damage_info;
  // The references to both sides empty out with their entities, while the identities are values
  // held in the record and stay readable.
  EXPECT_FALSE(kill.killer_ui_part);
  EXPECT_FALSE(kill.killed_ui_part);
  EXPECT_EQ(kill.killer_identity.name, "player");
  EXPECT_EQ(kill.killer_identity.model, "model_player");
  EXPECT_TRUE(kill.killer_identity.player);
  EXPECT_EQ(kill.killed_identity.name, "victim");
  EXPECT_EQ(kill.killed_identity.model, "model_victim");
  EXPECT_EQ(kill.killed_identity.team, Team::DaFangKuai);
  EXPECT_FLOAT_EQ(kill.killed_identity.price, 1000);
  ASSERT_EQ(board->killInfos.size(), 2u);
  EXPECT_EQ(board->killInfos[1].damage->killed_identity.name, "victim");

  // Points into the board's list, which is valid because no step runs after this. The row is
  // searched by name so the test does not depend on how the two units' reports interleave.
  const PlayerScorePtr* crashRow = nullptr;
  for (const PlayerScorePtr& r : board->reports)
    if (r->name == "crasher") crashRow = &r;
  ASSERT_NE(crashRow, nullptr);
  const Damage& crash = *(*crashRow)->damage_info;
  EXPECT_FALSE(crash.killer_ui_part) << "the label nobody owns went with the wreck";
  EXPECT_TRUE(crash.killer_identity.known);
  EXPECT_EQ(crash.killer_identity.team, Team::Void);
  EXPECT_FALSE(crash.killer_identity.player);
  EXPECT_EQ(crash.killed_identity.name, "crasher");
}

// The lethal hit schedules an explosion at the end of the burn, but the crash about a second later
// comes first. The scheduled call still arrives and must neither score nor respawn a second time.
TEST_F(CombatTest, BurningAircraftThatHitsTheGroundExplodesAtOnceAndTheLaterCallOnlyRepeatsEffects) {
  Unit victim = unit("victim", Team::DaFangKuai);
  UI* enemy = attacker("enemy", Team::ChaGuan);
  begin();
  victim.health->GetDamage(hit(enemy, 100));
  seconds(1);
  drop(victim);
  seconds(0.2f);
  EXPECT_EQ(victim.health->vehicle_state, VehicleState::Explode);
  EXPECT_THAT(reportLines(), ElementsAre("victim:0:3", "enemy:1:0"));
  ASSERT_EQ(spawner->players.size(), 0u);

  // Switched off by hand so that the late call leaves a visible trace when it turns the effect on
  // again.
  victim.health->eff_explode->setActive(false);
  // 1 + 0.2 = 1.2 seconds have passed since the hit, so this lands 0.1 seconds after the scheduled
  // call.
  seconds(boom_f::kBurnSeconds - 1.2f + 0.1f);  // past the lethal hit's own call
  EXPECT_TRUE(victim.health->eff_explode->activeSelf());
  EXPECT_EQ(board->reports.size(), 2u);
  EXPECT_EQ(board->killBars.size(), 1u);
  seconds(2);  // the respawn 5 s after the crash's explosion
  EXPECT_EQ(spawner->requests.size(), 1u);
}

TEST_F(CombatTest, TheSameRecordTwiceChangesHitPointsOnceButIsLoggedTwice) {
  Unit victim = unit("victim", Team::DaFangKuai);
  UI* enemy = attacker("enemy", Team::ChaGuan, true);
  begin();
  int hitLines = 0;
  // Counts only lines that begin with the hit log's prefix. The sink captures a local by
  // reference, so it has to be removed before the test returns.
  int sink = ab::log::addSink([&](ab::log::Level, std::string_view line) {
    if (line.rfind("ES:", 0) == 0) ++hitLines;
  });
  auto d = hit(enemy, 30, "pl5");
  // Both calls pass the same shared record. Hit points go from 100 to 70 and not on to 40, and the
  // reward is paid once, but each call writes its log line.
  victim.health->GetDamage(d);
  victim.health->GetDamage(d);
  ab::log::removeSink(sink);
  EXPECT_FLOAT_EQ(victim.health->hp, 70);
  EXPECT_EQ(hitLines, 2);
  EXPECT_EQ(board->killInfos.size(), 1u);  // hit money once
}

TEST_F(CombatTest, HitLogNamesDamageWeaponKindVictimAndKiller) {
  Unit victim = unit("victim", Team::DaFangKuai);
  UI* enemy = attacker("enemy", Team::ChaGuan);
  begin();
  std::string logged;
  // Keeps just the latest line, so the check also requires the hit line to be the last thing
  // logged by GetDamage.
  int sink = ab::log::addSink([&](ab::log::Level, std::string_view line) { logged = line; });
  auto d = hit(enemy, 12.5f, "pl5");
  d->type = DamagerType::Bullet;
  victim.health->GetDamage(d);
  ab::log::removeSink(sink);
  EXPECT_EQ(logged,
            "ES:发送命中信息>>: >>受到的伤害:12.5 >>使用的武器:pl5 >>伤害类型:Bullet >>被摧毁的单位:victim(model_victim) "
            ">>摧毁者单位:enemy(model_enemy)");
}

TEST_F(CombatTest, HalfHpSmokeOnlyBelowHalf) {
  drawFrames(engine);
  Unit u = unit("u", Team::ChaGuan);
  begin();
  struct Case {
    float hp;
    bool smoking;
  };
  // The limit is strict: 50 of 100 does not smoke, 49.9 does. The order alternates so the smoke
  // has to stop as well as start, each within one step.
  for (Case c : {Case{50, false}, Case{49.9f, true}, Case{100, false}, Case{10, true}, Case{50.1f, false}}) {
    u.health->hp = c.hp;
    engine.step();
    EXPECT_EQ(u.health->eff_half_hp_smoke->isPlaying(), c.smoking) << "hp " << c.hp;
  }
}

// Two hits of 500 and a ground contact leave 100 points and no report. The last record still moves
// from the first attacker to the second, and the crash does not replace it.
TEST_F(CombatTest, GodModeNeverDiesYetFollowsTheHits) {
  Unit u = unit("god", Team::ChaGuan);
  u.health->god_mode = true;
  UI* a = attacker("a", Team::DaFangKuai);
  UI* b = attacker("b", Team::DaFangKuai);
  begin();
  u.health->GetDamage(hit(a, 500));
  u.health->GetDamage(hit(b, 500));
  drop(u);
  seconds(boom_f::kBurnSeconds + 1);
  EXPECT_FLOAT_EQ(u.health->hp, 100);
  EXPECT_EQ(u.health->vehicle_state, VehicleState::Alive);
  EXPECT_EQ(u.health->last_damage->killer_ui_part.get(), b);
  EXPECT_TRUE(board->reports.empty());
}

// The contact is ignored before any record is made, so last_damage stays empty instead of naming
// nobody.
TEST_F(CombatTest, SpecialUnitIgnoresCollisions) {
  Unit u = unit("ship", Team::ChaGuan);
  u.health->special_unit = true;
  begin();
  drop(u);
  seconds(1);
  EXPECT_EQ(u.health->vehicle_state, VehicleState::Alive);
  EXPECT_FALSE(u.health->last_damage);
}

TEST_F(CombatTest, LifecycleFromAliveToDestroyedWithReplacement) {
  Unit u = unit("pilot", Team::ChaGuan);
  // Set before begin(), because the unit enters the spawn system's player list when it starts.
  u.health->config.isPlayer = true;
  u.health->config.spawnCount = 2;
  UI* enemy = attacker("enemy", Team::DaFangKuai);
  begin();
  ASSERT_EQ(spawner->players.size(), 1u);
  EXPECT_EQ(spawner->players[0].get(), u.health);
  EXPECT_EQ(u.health->vehicle_state, VehicleState::Alive);
  EXPECT_FLOAT_EQ(u.health->hp, 100);
  EXPECT_EQ(u.health->config.vehicleId, 7);  // taken from the authored field: the record was not initialised
  EXPECT_FALSE(u.health->eff_smoke->isPlaying());

  // Exactly 100 damage leaves 0 points, which already counts as dead. The smoke, afterburner and
  // thrust change inside this call, before another step runs.
  u.health->GetDamage(hit(enemy, 100));
  EXPECT_EQ(u.health->vehicle_state, VehicleState::Death);
  EXPECT_TRUE(u.health->eff_smoke->isPlaying());
  EXPECT_FALSE(u.health->eff_afterburner->activeSelf());
  NFM* fm = u.entity->getComponent<NFM>();
  EXPECT_EQ(fm->thrust, 0);

  // The explosion hides both models, freezes the body and disables the collider, and takes the
  // player off the list, but the entity itself remains until the respawn delay ends.
  seconds(boom_f::kBurnSeconds + kStep);
  EXPECT_EQ(u.health->vehicle_state, VehicleState::Explode);
  EXPECT_TRUE(u.health->eff_explode->activeSelf());
  EXPECT_FALSE(u.health->mod_body->activeSelf());
  EXPECT_FALSE(u.health->mod_body_lod->activeSelf());
  EXPECT_FALSE(u.health->eff_smoke->isPlaying());
  EXPECT_EQ(fm->fmState, NFM::FlightModelState::Destory);
  EXPECT_EQ(u.entity->getComponent<ab::Rigidbody>()->constraints, ab::RigidbodyConstraints::FreezeAll);
  EXPECT_FALSE(u.entity->getComponent<ab::BoxCollider>()->enabled());
  EXPECT_TRUE(spawner->players.empty());
  ASSERT_EQ(board->deathInfos.size(), 1u);
  EXPECT_EQ(board->deathInfos[0], u.health->last_damage);

  // This reference empties when the entity is destroyed; the raw pointers in the unit would
  // dangle, so they are not used after the wait.
  ab::Ref<ab::Entity> wreck(u.entity);
  // Three steps short of the delay the wreck is still there; four more steps bring it one past the
  // delay.
  seconds(boom_f::kRespawnSeconds - 3 * kStep);
  EXPECT_TRUE(wreck);
  EXPECT_TRUE(spawner->requests.empty());
  seconds(4 * kStep);
  EXPECT_FALSE(wreck);
  ASSERT_EQ(spawner->requests.size(), 1u);
  EXPECT_EQ(spawner->requests[0].vehicleId, 7);
  EXPECT_EQ(spawner->requests[0].spawnCount, 2);
  EXPECT_THAT(board->windowEvents, ElementsAre(kCloseDeathWindowEvent));
}

TEST_F(CombatTest, ExplodedUnitKeepsRecordingHitsWithoutLosingHitPoints) {
  Unit u = unit("u", Team::ChaGuan);
  UI* a = attacker("a", Team::DaFangKuai);
  UI* b = attacker("b", Team::DaFangKuai);
  begin();
  u.health->GetDamage(hit(a, 100));
  seconds(boom_f::kBurnSeconds + kStep);
  ASSERT_EQ(u.health->vehicle_state, VehicleState::Explode);
  // The burn may end with any value, so the later hit of 40 is compared with this one rather than
  // with a constant.
  const float hpAtExplosion = u.health->hp;
  u.health->GetDamage(hit(b, 40));
  EXPECT_FLOAT_EQ(u.health->hp, hpAtExplosion);
  EXPECT_EQ(u.health->last_damage->killer_ui_part.get(), b);
}

}  // namespace

// Units outside a battle scene: no scoreboard, no spawn system.
TEST(UnitHealthAlone, DiesAndIsDestroyedWithNobodyToTell) {
  ab::Engine engine;
  ab::Entity* e = engine.scene().createEntity("lonely");
  auto* health = e->addComponent<boom_f>();
  // Set before the first step, in which the component starts. The hit of 20 then exceeds the 10
  // points, and its record names no attacker at all.
  health->hp_max = 10;
  engine.step();
  auto d = std::make_shared<Damage>();
  d->get_damage = 20;
  health->GetDamage(d);
  ab::Ref<ab::Entity> ref(e);
  // The division truncates, so three extra steps make sure both delays have run out.
  for (int i = 0; i < int((boom_f::kBurnSeconds + boom_f::kRespawnSeconds) / ab::kFixedStep) + 3; ++i) engine.step();
  EXPECT_FALSE(ref);
}
