// State_Dodge, State_DodgeMissile and State_RecoverAlt: breaking away from a head-on pass, a
// semi-active missile and the ground.
#include "engine/core/entity.hpp"
#include "game/combat/missile.hpp"
#include "game/flight/nfm.hpp"
#include "game/pilot/bot_pilot.hpp"

namespace bot_pilot {

namespace {
constexpr float kDodgeEndAspect = 150;   // deg
constexpr float kMinAhead = 1;           // m
constexpr float kCrossDistance = 10000;  // m along the missile's right axis
constexpr float kClimbAhead = 500, kClimbUp = 10000;  // m
constexpr float kNoseUpEnough = -5;      // deg of Euler pitch: nose 5 deg above the horizon

void fullThrottle(bot_controls& bot) {
  if (NFM* fm = bot.flightModel.get()) fm->inputThrottle = 1;
}
}  // namespace

void flyDodge(bot_controls& bot, const Engagement& picture) {
  if (NFM* fm = bot.flightModel.get()) fm->inputRotate = {1, 1, 1};
  fullThrottle(bot);
  if (picture.aspect < kDodgeEndAspect || picture.ahead < kMinAhead) bot.SwitchAction(State::State_Idle);
}

void flyDodgeMissile(bot_controls& bot) {
  const Missile* missile = bot.discoverableMissile.get();
  if (!missile || !missile->guide) {
    bot.SwitchAction(State::State_Idle);
    if (!missile) return;
  }
  steerTo(bot, bot.transform().position() + missile->transform().right() * kCrossDistance);
  fullThrottle(bot);
}

void flyRecoverAlt(bot_controls& bot) {
  const ab::Transform& self = bot.transform();
  steerTo(bot, self.position() + self.forward() * kClimbAhead + ab::Vec3::up() * kClimbUp);
  if (NFM* fm = bot.flightModel.get()) fm->trimState = NFM::TrimMode::fullTrim;
  fullThrottle(bot);
  if (noseEuler(bot) < kNoseUpEnough) bot.SwitchAction(bot.lastAction);
}

}  // namespace bot_pilot
