// The spawn system: how many bots on which side, air and ground starts, lives, names, the draw
// of bot aircraft by rank, and the player's aircraft.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/storage/store.hpp"
#include "game/battle/airfield.hpp"
#include "game/battle/battle_settings.hpp"
#include "game/battle/bot_aircraft_draw.hpp"
#include "game/battle/info_bar.hpp"
#include "game/battle/summon.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/core/settings_keys.hpp"
#include "game/flight/nfm.hpp"
#include "tests/game/battle/battle_run_fixture.hpp"

using battle::PlayerSeat;
using battle_test::customBattle;
using QenPSP::Team;

namespace {

struct SpawnSystem : battle_test::BattleRunTest {};

// The pilot count includes the player even when the seat is None: 5 pilots give 4 bots, 2 of them
// on DaFangKuai. A count of 0 must give no bots rather than -1.
TEST_F(SpawnSystem, BotsMakeUpThePilotsWithThePlayerAndTheFirstJoinsTheEnemy) {
  struct Case {
    int pilots, bots, enemies;
  };
  for (Case c : {Case{2, 1, 1}, Case{1, 0, 0}, Case{0, 0, 0}, Case{5, 4, 2}}) {
    SCOPED_TRACE(c.pilots);
    startBattle(customBattle(c.pilots, 3000, 3000, 1), PlayerSeat::None);
    stepSeconds(0.5);
    int enemies = 0;
    for (boom_f* u : allUnits()) enemies += u->ui_part->team == Team::DaFangKuai;
    EXPECT_EQ(int(allUnits().size()), c.bots);
    EXPECT_EQ(enemies, c.enemies);
    EXPECT_EQ(spawner().botCount, c.bots);
  }
}

// Either value alone is enough for a ground start: a distance of 0 at 3000 m altitude, or an
// altitude of 99 m at 3000 m distance.
TEST_F(SpawnSystem, GroundStartStandsOnTheTeamsRunwayReadyToRoll) {
  // Each of these starts on the ground; the first bot is checked as it was placed.
  for (auto [dis, alt] : {std::pair{0, 3000}, std::pair{3000, 99}}) {
    SCOPED_TRACE(std::to_string(dis) + " " + std::to_string(alt));
    // No stepSeconds follows, because the checks for exactly zero velocity and throttle are about
    // the placement and not about the roll that comes after it.
    startBattle(customBattle(2, dis, alt, 1), PlayerSeat::None);
    ASSERT_TRUE(spawner().spawnOnGround);
    std::vector<boom_f*> units = allUnits();
    ASSERT_EQ(units.size(), 1u);
    ab::Entity& plane = units[0]->entity();
    const NFM* fm = plane.getComponent<NFM>();
    EXPECT_EQ(plane.getComponent<ab::Rigidbody>()->velocity(), ab::Vec3{});
    EXPECT_EQ(fm->inputThrottle, 0);
    EXPECT_EQ(fm->inputFlap, 1);
    EXPECT_TRUE(fm->inputGear);
    EXPECT_EQ(plane.layer(), summon::kGroundStartLayer);
    // Within the runway box around the enemy airfield's first waypoint.
    const ab::Transform& w = spawner().dfkAirfield->landingWaypoints.front()->transform();
    // The offset is split along the waypoint's own axes, so the limits hold whatever way the
    // runway points: 35 m to either side, 200.5 m behind and 24.5 m ahead.
    const ab::Vec3 d = plane.transform().position() - w.position();
    EXPECT_LE(std::fabs(dot(d, w.right())), 35.0f);
    EXPECT_GE(dot(d, w.forward()), -200.5f);
    EXPECT_LE(dot(d, w.forward()), 24.5f);
  }
}

TEST_F(SpawnSystem, AirStartPutsEachTeamInItsBoxFlyingTowardsTheOther) {
  // 100 m is the lowest air start.
  startBattle(customBattle(9, 3000, 100, 1));
  // Long enough for the player's aircraft too, which appears only after a tenth of a second; the 9
  // units are 8 bots and the player.
  stepSeconds(0.2);  // every bot and the player
  EXPECT_FALSE(spawner().spawnOnGround);
  std::vector<boom_f*> units = allUnits();
  ASSERT_EQ(units.size(), 9u);
  for (boom_f* u : units) {
    const bool cha = u->ui_part->team == Team::ChaGuan;
    const ab::Vec3 start = u->transform().position();
    const NFM* fm = u->getComponent<NFM>();
    // Placed this frame or a few steps ago: the flight since then is at most a few metres.
    const ab::Vec3 v = u->getComponent<ab::Rigidbody>()->velocity();
    EXPECT_NEAR(start.y, 100, 15);
    EXPECT_LE(std::fabs(start.x), 1500 + 1);
    // ChaGuan's box is centred on z = -3000 and the other side's on z = 3000, each reaching 1500 m
    // either way. The extra 60 m allows for flight since the start: 0.2 s at 300 m/s is 60 m.
    EXPECT_LE(std::fabs(start.z - (cha ? -3000.0f : 3000.0f)), 1500 + 60);
    // ChaGuan starts at negative z and so flies towards positive z, the other side the reverse,
    // both at 80% of the top level speed.
    EXPECT_NEAR(v.z, (cha ? 1 : -1) * fm->maxLevelFlightSpeed.x * 0.8f, 15);
    EXPECT_NEAR(v.x, 0, 1);
  }
}

TEST_F(SpawnSystem, NoLivesMeansNoAircraftTakesPart) {
  startBattle(customBattle(4, 3000, 3000, 0));
  stepSeconds(0.5);
  std::vector<boom_f*> units = allUnits();
  // The aircraft still exist as units without lives, but their entities are inactive and the
  // player list stays empty.
  EXPECT_EQ(units.size(), 4u);
  for (boom_f* u : units) EXPECT_FALSE(u->entity().activeSelf());
  EXPECT_TRUE(spawner().players.empty());
}

TEST_F(SpawnSystem, AnyTypedPilotCountStartsABattleOfAtMostTheLargestSize) {
  startBattle(customBattle(INT_MAX, 3000, 3000, 1), PlayerSeat::None);
  stepSeconds(0.1);
  // INT_MAX must be cut to the limit before anything is sized by it. So little time is stepped
  // that the test asks only for some units, not for the full number.
  EXPECT_EQ(spawner().maxPlayerCount, battle::kMostPilots);
  EXPECT_FALSE(allUnits().empty());
}

TEST_F(SpawnSystem, BotNamesAreNeverRepeated) {
  startBattle(customBattle(40, 3000, 3000, 1), PlayerSeat::None);
  stepSeconds(1);
  std::set<std::string> names;
  for (boom_f* u : allUnits()) names.insert(u->ui_part->name);
  // 40 pilots less the player's place leave 39 bots. A set drops duplicates, so one repeated name
  // would make it 38.
  EXPECT_EQ(names.size(), 39u);
}

TEST(BotAircraftDraw, DrawsWithinOneRankOrTheNearestWhenNoneIsThatClose) {
  const std::vector<float> ranks = {1, 2, 5, 3, 7, 7};  // team A: 0..2, team B: 3..5
  struct Case {
    int first, count;
    float rank;
    std::set<int> allowed;
  };
  // Each case gives first, count and rank, and the allowed results are indices into the whole rank
  // list, not into the team's part. For {0, 3, 2} the ranks 1, 2 and 5 lie 1, 0 and 3 away, so
  // indices 0 and 1 qualify. For {0, 3, 9} they lie 8, 7 and 4 away, so only the nearest, index 2,
  // is left.
  const std::vector<Case> cases = {
      {0, 3, 2, {0, 1}},   // 5 is too far
      {0, 3, 9, {2}},      // nothing within one: the closest
      {3, 3, 0, {3}},
      {3, 3, 8, {4, 5}},   // two equally close
      {3, 0, 1, {-1}},     // a team without bot aircraft
  };
  // The fixed seed makes the draws repeatable. The sets are compared for equality, so the 50 draws
  // must produce every allowed index as well as no other.
  ab::Random random(5);
  for (const Case& c : cases) {
    std::set<int> drawn;
    for (int i = 0; i < 50; ++i) drawn.insert(battle::drawBotAircraft(random, ranks, c.first, c.count, c.rank));
    EXPECT_EQ(drawn, c.allowed) << "rank " << c.rank;
  }
}

TEST_F(SpawnSystem, ChosenBotAircraftReplaceTheDrawOnlyOnTheirOwnSide) {
  // Bot list: ChaGuan 0-7, then DaFangKuai 8-15; the player's rank is the kestrel's, 1.
  struct Case {
    std::vector<int> chosen;
    std::set<std::string> cha, dfk;  // models flown; empty: drawn within one rank of the kestrel's
  };
  const std::set<std::string> drawnCha = {"model_kestrel", "model_pipit", "model_dunlin"};
  const std::set<std::string> drawnDfk = {"model_spontoon", "model_voulge", "model_bardiche"};
  const std::vector<Case> cases = {
      {{3, 15}, {"model_godwit"}, {"model_fauchard"}},
      {{15}, {}, {"model_fauchard"}},
      {{2, 4}, {"model_avocet"}, {}},  // the later of two for one side holds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.chosen));
    startBattle(customBattle(9, 3000, 3000, 1), PlayerSeat::None, 1, {}, c.chosen);
    stepSeconds(0.5);
    std::set<std::string> cha, dfk;
    // The conditional yields a reference to one of the two sets, so each model goes into its own
    // side's set.
    for (boom_f* u : allUnits()) (u->ui_part->team == Team::ChaGuan ? cha : dfk).insert(u->ui_part->model);
    ASSERT_EQ(allUnits().size(), 8u);
    // Each side is checked by itself: with {15} chosen, DaFangKuai must fly only that model while
    // ChaGuan still draws by rank.
    for (auto [want, drawn, got] : {std::tuple{c.cha, drawnCha, cha}, std::tuple{c.dfk, drawnDfk, dfk}}) {
      if (!want.empty()) {
        EXPECT_EQ(got, want);
        continue;
      }
      // Only membership is checked here, since a few random draws need not hit all three models.
      for (const std::string& model : got) EXPECT_TRUE(drawn.count(model)) << model;
    }
  }
}

TEST_F(SpawnSystem, PlayerGetsTheChosenAircraftAfterATenthOfASecondAndAgainAfterEachDeath) {
  startBattle(customBattle(2, 3000, 3000, 2), PlayerSeat::Straight, 1,
              [](ab::Store& s) { s.setString(QenPSP::keys::kPlayerName, "Ace"); });
  // Looks the units up afresh on each call, because a respawn makes a new aircraft and an earlier
  // list would still hold the old one.
  auto playerUnits = [&] {
    std::vector<boom_f*> out;
    for (boom_f* u : allUnits())
      if (u->config.isPlayer) out.push_back(u);
    return out;
  };
  // 0.08 s is just short of the tenth of a second, and the further 0.06 s brings the total to 0.14
  // s, just past it.
  stepSeconds(0.08);
  EXPECT_TRUE(playerUnits().empty());
  stepSeconds(0.06);
  ASSERT_EQ(playerUnits().size(), 1u);
  boom_f* first = playerUnits()[0];
  EXPECT_EQ(first->ui_part->name, "Ace");
  EXPECT_TRUE(first->ui_part->player);
  EXPECT_EQ(first->ui_part->model, "model_kestrel");  // the first ChaGuan aircraft of the player list
  EXPECT_EQ(spawner().playerAircraft(), first);

  first->CmdDeath(nullptr, 0, true);  // straight into the ground
  stepSeconds(boom_f::kRespawnSeconds + 0.2);
  std::vector<boom_f*> now = playerUnits();
  ASSERT_EQ(now.size(), 1u);
  EXPECT_NE(now[0], first);
  EXPECT_TRUE(now[0]->ui_part->player) << "the respawned aircraft is the player's again";
  // Each aircraft uses up one life, the first included: 2 lives become 1 at the first start and 0
  // at the respawn.
  EXPECT_EQ(now[0]->config.spawnCount, 0);
  EXPECT_EQ(spawner().playerAircraft(), now[0]);
}

}  // namespace

namespace {

TEST_F(SpawnSystem, SpectatingHidesThePlayerAndReturningEndsThatAircraftWithoutCreditForAnyone) {
  startBattle(customBattle(2, 3000, 3000, 3));
  stepSeconds(0.5);
  boom_f* plane = spawner().playerAircraft();
  ASSERT_NE(plane, nullptr);
  // Read before the aircraft is ended, since the respawn replaces it; from then on the old pointer
  // is only compared, not followed.
  const int value = plane->score;
  // The checks after this call come without a step between, so hiding the aircraft and marking it
  // dead must happen within the call itself.
  bar().WindowEnevt("chaguan_spectator");
  EXPECT_FALSE(plane->entity().activeSelf());
  EXPECT_EQ(plane->vehicle_state, QenPSP::VehicleState::Death);

  bar().WindowEnevt("spectator_return");
  stepSeconds(boom_f::kRespawnSeconds + 0.5);
  boom_f* next = spawner().playerAircraft();
  ASSERT_NE(next, nullptr) << "the normal respawn follows";
  EXPECT_NE(next, plane);
  // Of 3 lives the first aircraft took one and this one the second, which leaves 1.
  EXPECT_EQ(next->config.spawnCount, 1);
  EXPECT_TRUE(bar().killFeed().empty()) << "nobody is credited";
  // The side still pays for the lost aircraft: its score drops from 3 by the value saved above,
  // although the kill feed stays empty.
  EXPECT_EQ(bar().allies_score, 3 - value);
}

}  // namespace
