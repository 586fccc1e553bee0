// State_Fight and State_Bombing: the attacks on the target.
#include <cmath>

#include "engine/core/entity.hpp"
#include "game/combat/unit_health.hpp"
#include "game/flight/nfm.hpp"
#include "game/pilot/bot_pilot.hpp"

namespace bot_pilot {

namespace {
constexpr float kBombRunLead = 500;      // m ahead along the line to the target
constexpr float kBombRunHeight = 100;    // m above the target
constexpr float kMinHorizontal = 0.00001f;

void fullPower(bot_controls& bot) {
  if (NFM* fm = bot.flightModel.get()) {
    fm->trimState = NFM::TrimMode::fullTrim;
    fm->inputThrottle = 1;
  }
}
}  // namespace

void flyFight(bot_controls& bot, const Engagement& picture, const Terrain& terrain, float dt) {
  steerTo(bot, fightSteerPoint(bot, picture, terrain.height, dt));
  fullPower(bot);
}

void flyBombing(bot_controls& bot, const Engagement& picture) {
  const boom_f* target = bot.target.get();
  if (picture.ahead < 0 || bot.residueSecoWeapons < 1 || !target) {
    // With a target still set, the steering below runs once more after the switch, so the controls
    // get a valid aim point in this call too. Only a missing target ends the call.
    bot.SwitchAction(State::State_Idle);
    if (!target) return;
  }
  const ab::Vec3 here = bot.transform().position();
  const ab::Vec3 there = target->transform().position();
  ab::Vec3 flat{there.x - here.x, 0, there.z - here.z};
  const float len = flat.length();
  // Directly above the target the direction would be a division by almost zero; the zero vector
  // puts the aim point on the aircraft's own x and z instead.
  flat = len < kMinHorizontal ? ab::Vec3{} : flat / len;
  // Height is taken from the target, not the aircraft: a target at 200 m gives an aim point at 300
  // m. The lead stays 500 m, so closer in the point lies beyond the target.
  steerTo(bot, {here.x + kBombRunLead * flat.x, there.y + kBombRunHeight, here.z + kBombRunLead * flat.z});
  fullPower(bot);
}

}  // namespace bot_pilot
