// Where a fighting bot points its nose. With the target near the nose it flies the gun lead; with
// the target far off the nose it turns hard toward where the target is going, in a plane tilted
// away from straight at it. Two equal bots that both turn straight at each other mirror every
// move and meet head-on again and again; a tilt of their own, drawn afresh every few seconds,
// breaks the mirror so that one of them ends up behind the other.
#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/random.hpp"
#include "engine/math/quat.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/unit_health.hpp"
#include "game/flight/nfm.hpp"
#include "game/pilot/bot_pilot.hpp"

namespace bot_pilot {

namespace {
constexpr float kLeadCone = 30;       // deg off the nose inside which the bot tracks the gun lead
constexpr float kTrackGain = 4;       // how much the lead's offset from the nose is exaggerated
constexpr float kTrackReach = 1000;   // m from the aircraft to a tracking steering point
constexpr float kTrackIntegral = 6;     // per s: how fast the tracking's summed error grows
constexpr float kMaxTrackBias = 10;   // deg
// deg off the velocity of a steering point: far enough for a full pull, near enough that the
// sight steering still banks into the plane instead of rolling back and forth at a point behind
constexpr float kMaxTurnAngle = 70;
constexpr float kTurnReach = 1000;    // m from the aircraft to the steering point of a hard turn
constexpr float kLeadTimeMax = 3;     // s of the target's motion led in a hard turn
constexpr float kTurnHold = 10;       // s one turn plane is kept
constexpr float kMaxTilt = 60;        // deg
constexpr float kBehind = 150;        // deg: a target this far round is pulled for in the present lift plane
constexpr float kLowFight = 1200;     // m of height below which the bot keeps its turns climbing
constexpr float kMinClimb = 0.2f;     // least upward share of the lift direction low down
constexpr float kCornerShare = 0.75f; // of the top level speed: slower, the bot turns nose low
constexpr float kSlowDive = 0.5f;     // downward share added to the lift direction when slow
constexpr float kMinSpeed = 1;        // m/s

ab::Vec3 across(const ab::Vec3& v, const ab::Vec3& along) { return ab::projectOnPlane(v, along).normalized(); }

// Near the nose the sight steering hardly rolls, so a small offset to one side is taken out by the
// weak yaw alone; pointing past the lead in the same direction makes it bank and pull onto it.
ab::Vec3 gunTrackPoint(const ab::Transform& self, const Engagement& picture, ab::Vec3& bias, float dt) {
  const ab::Vec3 here = self.position();
  const ab::Vec3 nose = self.forward();
  const ab::Vec3 error = across(picture.aimPoint - here, nose) * picture.aimError;
  bias = ab::clampLength(ab::projectOnPlane(bias, nose) + error * (kTrackIntegral * dt), kMaxTrackBias);
  const ab::Vec3 offset = error * kTrackGain + bias;
  const float off = offset.length();
  if (off <= 0) return picture.aimPoint;
  const float bend = std::min(off, kMaxTurnAngle) * ab::kDeg2Rad;
  return here + (nose * std::cos(bend) + offset / off * std::sin(bend)) * kTrackReach;
}
}  // namespace

ab::Vec3 fightSteerPoint(bot_controls& bot, const Engagement& picture, float height, float dt) {
  bot_controls::FightTurn& turn = bot.fightTurn;
  const boom_f* target = bot.target.get();
  const ab::Transform& self = bot.transform();
  const ab::Vec3 here = self.position();
  // Ground targets are dived on straight; the climbing turns below are for fights in the air.
  if (!target || picture.groundTarget) return picture.aimPoint;
  if (picture.aimError < kLeadCone && picture.ahead > 0) {
    turn.turning = false;
    return gunTrackPoint(self, picture, turn.trackBias, dt);
  }
  turn.trackBias = {};
  const ab::Rigidbody* own = bot.rigidbody.get();
  const ab::Vec3 v = own ? own->velocity() : ab::Vec3{};
  const float speed = v.length();
  const ab::Vec3 along = speed > kMinSpeed ? v / speed : self.forward();

  const ab::Rigidbody* theirs = target->rig.get();
  const ab::Vec3 vt = theirs ? theirs->velocity() : ab::Vec3{};
  const float lead = std::min(picture.range / std::max(speed, kMinSpeed), kLeadTimeMax);
  const ab::Vec3 wanted = (target->transform().position() + vt * lead - here).normalized();
  const float off = ab::angle(along, wanted);

  turn.age += dt;
  if (!turn.turning || turn.age > kTurnHold) {
    turn.turning = true;
    turn.age = 0;
    turn.tilt = bot.engine().random().range(-kMaxTilt, kMaxTilt);
  }
  // The turn plane: the velocity and the way to the target, tilted about the velocity. With the
  // target nearly behind, that way is ill-defined and flips from step to step; pull in the lift
  // plane the aircraft already has instead.
  ab::Vec3 side = off > kBehind ? across(self.up(), along) : across(wanted, along);
  if (side == ab::Vec3{}) side = self.up();
  ab::Vec3 lift = ab::Quat::angleAxis(turn.tilt, along) * side;
  const NFM* fm = bot.flightModel.get();
  if (fm && speed < kCornerShare * fm->maxLevelFlightSpeed.x) lift = across(lift + ab::Vec3::down() * kSlowDive, along);
  if (height < kLowFight && lift.y < kMinClimb) lift = across(lift + ab::Vec3::up() * (kMinClimb - lift.y), along);
  const float bend = std::min(off, kMaxTurnAngle) * ab::kDeg2Rad;
  return here + (along * std::cos(bend) + lift * std::sin(bend)) * kTurnReach;
}

}  // namespace bot_pilot
