// State_Idle: patrol between random points until a target turns up.
#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "game/flight/nfm.hpp"
#include "game/pilot/bot_pilot.hpp"

namespace bot_pilot {

namespace {
constexpr int kPatrolHalfSpan = 15000;               // m: x and z in -15000..14999
constexpr int kClimbMin = -1500, kClimbMax = 4500;   // m above the current altitude, end exclusive
constexpr float kPatrolFloor = 1000, kPatrolCeiling = 12000;
constexpr float kHighAltitude = 7000;                // m
constexpr float kLowMach = 0.9f, kHighMach = 1.2f;
}  // namespace

void flyIdle(bot_controls& bot) {
  steerTo(bot, bot.wayPoint);
  const ab::Vec3 here = bot.transform().position();
  if (distance(here, bot.wayPoint) < kWaypointReach || bot.wayPoint == ab::Vec3{}) {
    ab::Random& random = bot.engine().random();
    const float x = static_cast<float>(random.range(-kPatrolHalfSpan, kPatrolHalfSpan));
    const float z = static_cast<float>(random.range(-kPatrolHalfSpan, kPatrolHalfSpan));
    const float y = std::clamp(here.y + static_cast<float>(random.range(kClimbMin, kClimbMax)), kPatrolFloor, kPatrolCeiling);
    bot.wayPoint = {x, y, z};
  }
  NFM* fm = bot.flightModel.get();
  if (!fm) return;
  fm->trimState = NFM::TrimMode::fullTrim;
  throttleToward(bot, here.y < kHighAltitude ? kLowMach : kHighMach, fm->machNumber());
}

}  // namespace bot_pilot
