// A whole 64-pilot full-mode battle with a bot in the player's seat, watched for what piles up:
// entities left in the scene, pending calls and memory. Minutes of simulation: set
// AFTERBURN_LONG_TESTS=1 (AFTERBURN_SOAK_SEEDS picks how many seeds, from 1).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "game/battle/battle_run.hpp"
#include "game/battle/info_bar.hpp"
#include "tests/scenario/battle_fixture.hpp"

namespace {

// Resident memory now, MB (Linux).
double residentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
  return 0;
}

TEST(BattleSoak, AWholeFullBattleKeepsItsSceneAndMemoryFromGrowing) {
  if (!std::getenv("AFTERBURN_LONG_TESTS")) GTEST_SKIP() << "set AFTERBURN_LONG_TESTS=1";
  const char* seedsText = std::getenv("AFTERBURN_SOAK_SEEDS");
  const int seeds = seedsText ? std::atoi(seedsText) : 1;
  constexpr double kWarmUp = 600;       // s: every pilot has flown and most have died once
  constexpr double kLongest = 4 * 3600;  // s: a full battle ends well before
  for (int seed = 1; seed <= seeds; ++seed) {
    battle::BattleRunOptions o;
    o.choice.mode = battle::BattleMode::Full;
    o.choice.botCount = 3;  // 64 pilots
    o.seat = battle::PlayerSeat::Bot;
    o.seed = uint64_t(seed);
    o.record = false;  // the report's event list grows with the battle by design
    scenario::Battle b(o);
    ASSERT_TRUE(b.start());
    b.seconds(kWarmUp);
    const size_t entitiesWarm = b.run.engine().scene().entityCount();
    const double mbWarm = residentMb();
    size_t mostEntities = entitiesWarm;
    double t = kWarmUp;
    for (; t < kLongest && b.run.inBattle(); t += 60) {
      b.seconds(60);
      if (!b.run.inBattle()) break;
      mostEntities = std::max(mostEntities, b.run.engine().scene().entityCount());
      if (const InfoBar* bar = b.run.scoreboard(); bar && bar->missionEnded()) break;
    }
    const double mbEnd = residentMb();
    std::printf("seed %d: %.0f s, entities %zu at %.0f s, at most %zu after; memory %.1f MB at %.0f s, %.1f MB at the end\n",
                seed, t, entitiesWarm, kWarmUp, mostEntities, mbWarm, kWarmUp, mbEnd);
    EXPECT_LT(double(mostEntities), 1.5 * double(entitiesWarm)) << "seed " << seed;
    EXPECT_LT(mbEnd - mbWarm, 16.0) << "seed " << seed;
  }
}

}  // namespace
