// The balance of the roster in seeded duels flown by two bots, one a side, one life each, five
// minutes at most (scripts/balance sweeps every pairing of neighbouring ranks the same way): a
// free starter still wins some duels against the rank above it, the top rank beats the bottom
// one more often than it loses to it, and over every pairing of neighbouring ranks the higher one
// wins more duels. Minutes of simulation: set AFTERBURN_LONG_TESTS=1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "game/battle/battle_run.hpp"
#include "game/battle/info_bar.hpp"
#include "game/battle/roster.hpp"
#include "game/battle/summon.hpp"
#include "game/battle/vehicle_tablet_config.hpp"
#include "game/combat/unit_health.hpp"
#include "tests/game/battle/battle_run_fixture.hpp"

namespace {

constexpr int kSeeds = 40;
constexpr int kSweepSeeds = 20;  // per pairing, over every neighbouring pairing
constexpr double kDuelSeconds = 300;

struct Tally {
  int lower = 0, higher = 0, draws = 0;
};

int botIndex(const std::string& id) {
  const auto* tablet = battle_test::shippedContent()->asset<VehicleTabletConfig>("catalogue/vehicles");
  if (!tablet) return -1;
  for (size_t i = 0; i < tablet->aircraftsBot.size(); ++i)
    if (tablet->aircraftsBot[i].id == id) return int(i);
  return -1;
}

// A shot-down aircraft burns before it counts, so when both were hit the mission goes to whichever
// wreck lasts longer: a winner still in the unit list with no hit points left is no winner.
bool winnerWasShotDownToo(const battle::BattleRun& run) {
  const summon* spawns = run.spawner();
  if (!spawns) return false;
  for (const ab::Ref<boom_f>& ref : spawns->players)
    if (const boom_f* u = ref.get(); u && u->unitType == QenPSP::UnitVagueType::Aircraft && u->hp <= 0) return true;
  return false;
}

// `lower` flies for ChaGuan when `lowerIsChaGuan`, `higher` for the other side.
Tally duels(const std::string& lower, const std::string& higher, bool lowerIsChaGuan, int seeds = kSeeds) {
  Tally t;
  const int lo = botIndex(lower), hi = botIndex(higher);
  EXPECT_GE(lo, 0) << lower;
  EXPECT_GE(hi, 0) << higher;
  if (lo < 0 || hi < 0) return t;
  for (int seed = 1; seed <= seeds; ++seed) {
    battle::BattleRunOptions o;
    o.choice.mode = battle::BattleMode::Duel;
    o.choice.pilots = 3;  // the empty player seat counts: one bot a side
    o.choice.lives = 1;
    o.choice.playerTeam = 1;  // ChaGuan: the scoreboard's "allies"
    o.seat = battle::PlayerSeat::None;
    o.seed = uint64_t(seed);
    o.record = false;
    o.botAircraft = {lo, hi};
    battle::BattleRun run(battle_test::shippedContent(), o);
    std::string error;
    if (!run.start(&error)) {
      ADD_FAILURE() << error;
      return t;
    }
    while (run.inBattle() && run.elapsed() < kDuelSeconds && !(run.scoreboard() && run.scoreboard()->missionEnded()))
      run.step();
    const InfoBar* bar = run.scoreboard();
    if (!bar || !bar->missionEnded()) {
      ++t.draws;
      continue;
    }
    const bool chaGuanWon = bar->enemy_score <= 0 && bar->allies_score > 0;
    const bool chaGuanLost = bar->allies_score <= 0 && bar->enemy_score > 0;
    if (chaGuanWon == chaGuanLost || winnerWasShotDownToo(run)) ++t.draws;
    else if (chaGuanWon == lowerIsChaGuan) ++t.lower;
    else ++t.higher;
  }
  return t;
}

struct RosterBalance : ::testing::Test {
  void SetUp() override {
    if (!std::getenv("AFTERBURN_LONG_TESTS")) GTEST_SKIP() << "set AFTERBURN_LONG_TESTS=1";
    ab::log::setStderrLevel(ab::log::Level::Warn);
  }
};

TEST_F(RosterBalance, EachFreeStarterWinsSomeDuelsAgainstTheRankAbove) {
  struct Case {
    const char *starter, *rankTwo;
    bool starterIsChaGuan;
  };
  for (const Case& c : {Case{"aircraft/kestrel", "aircraft/bardiche", true},
                        Case{"aircraft/spontoon", "aircraft/dunlin", false}}) {
    const Tally t = duels(c.starter, c.rankTwo, c.starterIsChaGuan);
    SCOPED_TRACE(std::string(c.starter) + " against " + c.rankTwo);
    EXPECT_GT(t.lower, 0) << t.higher << " lost, " << t.draws << " drawn";
  }
}

TEST_F(RosterBalance, TheTopRankBeatsTheBottomOneMoreOftenThanItLoses) {
  const Tally a = duels("aircraft/kestrel", "aircraft/fauchard", true);
  const Tally b = duels("aircraft/spontoon", "aircraft/bittern", false);
  EXPECT_GT(a.higher + b.higher, a.lower + b.lower)
      << "rank 6 won " << a.higher << " + " << b.higher << ", rank 1 " << a.lower << " + " << b.lower;
}

TEST_F(RosterBalance, OverEveryPairingOfNeighbouringRanksTheHigherOneWinsMoreDuels) {
  const auto* tablet = battle_test::shippedContent()->asset<VehicleTabletConfig>("catalogue/vehicles");
  ASSERT_TRUE(tablet);
  std::vector<RosterAircraft> roster;
  for (const ab::TemplateRef& ref : tablet->aircraftsBot)
    if (const ab::Template* t = ref.get())
      if (auto a = readRosterAircraft(*t)) roster.push_back(*a);
  Tally all;
  int pairings = 0;
  for (const RosterAircraft& low : roster)
    for (const RosterAircraft& high : roster) {
      if (low.team == high.team || high.battleRank != low.battleRank + 1) continue;
      const Tally t = duels(low.id, high.id, low.team == QenPSP::Team::ChaGuan, kSweepSeeds);
      all.lower += t.lower;
      all.higher += t.higher;
      all.draws += t.draws;
      ++pairings;
    }
  EXPECT_GE(pairings, 10) << "every rank meets the other side's rank above it";
  EXPECT_GT(all.higher, all.lower) << "the lower rank won " << all.lower << ", the higher " << all.higher << ", "
                                   << all.draws << " drawn over " << pairings << " pairings";
}

}  // namespace
