// Bots on their airfields, in whole battles: a ground start where every bot rolls and climbs out
// along its circuit, and a bot that has fired everything landing, rearming and taking off again.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/battle/airfield.hpp"
#include "game/battle/battle_run.hpp"
#include "game/battle/summon.hpp"
#include "game/combat/unit_health.hpp"
#include "game/flight/nfm.hpp"
#include "game/pilot/bot_controls.hpp"
#include "tests/scenario/battle_fixture.hpp"

namespace {

using State = bot_controls::State;

using scenario::Battle;

constexpr float kTakeoffReach = 125;  // m: the take-off ends this close to its exit point
constexpr float kTaxiSpeed = 13;      // m/s: the landing throttles toward 10 on the runway

// Altitude of the circuit's take-off exit point; 0 without one.
float exitAltitude(const Airfield* field) {
  if (field)
    for (const auto& w : field->landingWaypoints)
      if (w && w->type == QenPSP::WayPointType::AirfieldTakeoffExitPoint) return w->transform().position().y;
  return 0;
}

std::vector<bot_controls*> pilots(const Battle& b) {
  std::vector<bot_controls*> out;
  for (const auto& ref : b.run.spawner()->players)
    if (boom_f* unit = ref.get())
      if (auto* c = unit->getComponent<bot_controls>()) out.push_back(c);
  return out;
}

// On the airfields (no spawn distance); lives enough that losses to air defences elsewhere never
// end the battle under test.
battle::BattleRunOptions groundStart(int pilots) { return scenario::customBattle(pilots, 0, 0, 10, battle::PlayerSeat::Bot); }

TEST(BotAirfield, AGroundStartEndsWithEveryBotClimbingOutAndNobodyLost) {
  constexpr int kPilots = 12;
  Battle b(groundStart(kPilots));
  ASSERT_TRUE(b.start());
  b.seconds(1);
  std::vector<ab::Ref<boom_f>> starters;
  for (bot_controls* c : pilots(b)) {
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
    const float exitY = exitAltitude(c->airfield.get());
    ASSERT_GT(exitY, 0) << "the circuit has a take-off exit point";
    EXPECT_GT(unit->transform().position().y, exitY - kTakeoffReach) << unit->entity().name() << " climbed out";
    EXPECT_FALSE(c->flightModel->inputGear) << "gear up in the air";
  }
}

TEST(BotAirfield, ABotThatFiredEverythingLandsRearmsAndTakesOffAgain) {
  Battle b(groundStart(2));
  ASSERT_TRUE(b.start());
  b.seconds(1);
  ASSERT_FALSE(pilots(b).empty());
  bot_controls* bot = pilots(b).front();
  ab::Ref<bot_controls> keep(bot);
  // Out of the take-off circuit: patrolling, or already after the other side's aircraft.
  auto climbedOut = [&] { return keep && (keep->action == State::State_Idle || keep->action == State::State_Fight); };
  ASSERT_TRUE(b.stepUntil(120, climbedOut)) << "climbed out";
  keep->residueBullets = keep->residuePrimWeapons = keep->residueSecoWeapons = 0;
  ASSERT_TRUE(b.stepUntil(2, [&] { return keep && keep->action == State::State_Landing; }));
  ASSERT_TRUE(b.stepUntil(600, [&] { return keep && keep->action == State::State_IdleOnGround; })) << "flew the circuit";
  const Waypoint* start = keep->airfield->landingWaypoints.front().get();
  // The step it parks in, before the rearm's reset: idle throttle and the wheel brakes have
  // slowed it to taxi speed on the runway.
  EXPECT_EQ(keep->flightModel->fmState, NFM::FlightModelState::OnGround) << "on its wheels at waypoint 0";
  EXPECT_LT(keep->rigidbody->velocity().length(), kTaxiSpeed) << "braked on the roll-out";
  ASSERT_TRUE(b.stepUntil(60, [&] { return keep && keep->rigidbody->velocity().length() < 0.5f; })) << "stopped";
  EXPECT_LT(distance(keep->transform().position(), start->transform().position()), 150) << "parked by waypoint 0";
  ASSERT_TRUE(b.stepUntil(5, [&] { return keep && keep->action == State::State_Takeoff; })) << "rearmed and rolling";
  EXPECT_EQ(keep->residueBullets, keep->maxBullet);
  ASSERT_TRUE(b.stepUntil(120, climbedOut)) << "airborne again";
  EXPECT_EQ(keep->damageSystem->vehicle_state, QenPSP::VehicleState::Alive);
}

}  // namespace
