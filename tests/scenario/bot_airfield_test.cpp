// Bots on their airfields, in whole battles: a ground start where every bot rolls and climbs out
// along its circuit, and a bot that has fired everything landing, rearming and taking off again.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/content_startup.hpp"
#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/battle/airfield.hpp"
#include "game/battle/battle_run.hpp"
#include "game/battle/summon.hpp"
#include "game/combat/unit_health.hpp"
#include "game/flight/nfm.hpp"
#include "game/game_content.hpp"
#include "game/pilot/bot_controls.hpp"

namespace {

using State = bot_controls::State;

std::shared_ptr<const ab::Content> shipped() {
  static std::shared_ptr<const ab::Content> content = [] {
    ab::ContentStartup startup;
    startup.registerMore = registerGameContent;
    startup.finish = finishGameContent;
    return std::shared_ptr<const ab::Content>(ab::loadContent(ab::findContentDir(), startup));
  }();
  return content;
}

struct Battle {
  battle::BattleRun run;
  explicit Battle(battle::BattleRunOptions o) : run(shipped(), std::move(o)) {}
  bool start() {
    std::string error;
    const bool ok = run.start(&error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }
  void seconds(double s) {
    for (int i = 0; i < int(s / ab::kFixedStep + 0.5) && run.inBattle(); ++i) run.step();
  }
  template <class Until>
  bool stepUntil(double limit, Until until) {
    for (int i = 0; i < int(limit / ab::kFixedStep + 0.5) && run.inBattle(); ++i) {
      run.step();
      if (until()) return true;
    }
    return false;
  }
  std::vector<bot_controls*> pilots() const {
    std::vector<bot_controls*> out;
    for (const auto& ref : run.spawner()->players)
      if (boom_f* unit = ref.get())
        if (auto* c = unit->getComponent<bot_controls>()) out.push_back(c);
    return out;
  }
};

battle::BattleRunOptions groundStart(int pilots) {
  battle::BattleRunOptions o;
  o.choice.mode = battle::BattleMode::Custom;
  o.choice.pilots = pilots;
  o.choice.spawnDis = 0;  // on the airfields
  o.choice.spawnAlt = 0;
  o.choice.lives = 10;  // enough that losses to air defences elsewhere never end the battle under test
  o.seat = battle::PlayerSeat::Bot;
  return o;
}

TEST(BotAirfield, AGroundStartEndsWithEveryBotClimbingOutAndNobodyLost) {
  constexpr int kPilots = 12;
  Battle b(groundStart(kPilots));
  ASSERT_TRUE(b.start());
  b.seconds(1);
  std::vector<ab::Ref<boom_f>> starters;
  for (bot_controls* c : b.pilots()) {
    EXPECT_EQ(c->action, State::State_Takeoff);
    starters.emplace_back(c->damageSystem);
  }
  ASSERT_EQ(starters.size(), size_t(kPilots));
  b.seconds(100);
  for (const ab::Ref<boom_f>& unit : starters) {
    ASSERT_TRUE(unit) << "no collision or crash removed a starter";
    EXPECT_EQ(unit->vehicle_state, QenPSP::VehicleState::Alive);
    const bot_controls* c = unit->getComponent<bot_controls>();
    EXPECT_NE(c->action, State::State_Takeoff) << unit->entity().name() << " finished its take-off";
    EXPECT_GT(unit->transform().position().y, 400) << unit->entity().name();
    EXPECT_FALSE(c->flightModel->inputGear) << "gear up in the air";
  }
}

TEST(BotAirfield, ABotThatFiredEverythingLandsRearmsAndTakesOffAgain) {
  Battle b(groundStart(2));
  ASSERT_TRUE(b.start());
  b.seconds(1);
  ASSERT_FALSE(b.pilots().empty());
  bot_controls* bot = b.pilots().front();
  ab::Ref<bot_controls> keep(bot);
  // Out of the take-off circuit: patrolling, or already after the other side's aircraft.
  auto climbedOut = [&] { return keep && (keep->action == State::State_Idle || keep->action == State::State_Fight); };
  ASSERT_TRUE(b.stepUntil(120, climbedOut)) << "climbed out";
  keep->residueBullets = keep->residuePrimWeapons = keep->residueSecoWeapons = 0;
  ASSERT_TRUE(b.stepUntil(2, [&] { return keep && keep->action == State::State_Landing; }));
  ASSERT_TRUE(b.stepUntil(600, [&] { return keep && keep->action == State::State_IdleOnGround; })) << "flew the circuit";
  const Waypoint* start = keep->airfield->landingWaypoints.front().get();
  ASSERT_TRUE(b.stepUntil(60, [&] { return keep && keep->rigidbody->velocity().length() < 0.5f; })) << "stopped";
  EXPECT_LT(distance(keep->transform().position(), start->transform().position()), 150) << "parked by waypoint 0";
  ASSERT_TRUE(b.stepUntil(5, [&] { return keep && keep->action == State::State_Takeoff; })) << "rearmed and rolling";
  EXPECT_EQ(keep->residueBullets, keep->maxBullet);
  ASSERT_TRUE(b.stepUntil(120, climbedOut)) << "airborne again";
  EXPECT_EQ(keep->damageSystem->vehicle_state, QenPSP::VehicleState::Alive);
}

}  // namespace
