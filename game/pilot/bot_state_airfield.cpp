// State_IdleOnGround, State_Landing and State_Takeoff: the airfield circuit.
#include <algorithm>
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/battle/airfield.hpp"
#include "game/flight/nfm.hpp"
#include "game/pilot/bot_pilot.hpp"

namespace bot_pilot {

namespace {
using QenPSP::WayPointType;

constexpr float kRunwaySpeed = 10, kApproachSpeed = 110, kTransitSpeed = 400;  // m/s
constexpr float kAirBrakeZone = 7000;     // m
constexpr float kAirBrakeSpeed = 120;     // m/s
constexpr float kAirBrakeDrag = 0.04f;
constexpr float kTakeoffRollSpeed = 130, kClimbOutSpeed = 270;  // m/s
constexpr float kMaxPathOffset = 0.3f;    // rad: the most a runway aim drops for the path above the nose

const Waypoint* waypointAt(const bot_controls& bot, int index) {
  const Airfield* field = bot.airfield.get();
  if (!field || index < 0 || index >= static_cast<int>(field->landingWaypoints.size())) return nullptr;
  return field->landingWaypoints[static_cast<size_t>(index)].get();
}

// The sight steering points the nose, and on flaps and wing incidence a heavy aircraft flies with
// its path above the nose: aimed at a runway point it floats the runway's length instead of
// meeting it, lands late and rolls into waypoint 0 fast. Then the aim drops by that angle, seen
// over the distance to the point, so that the path goes there. An aircraft flying nose-high keeps
// its nose on the point, as everywhere else in the circuit.
ab::Vec3 runwayAim(const bot_controls& bot, const ab::Vec3& point) {
  const ab::Rigidbody* body = bot.rigidbody.get();
  const NFM* fm = bot.flightModel.get();
  if (!body || !fm || fm->fmState != NFM::FlightModelState::OnAir) return point;
  const ab::Transform& t = bot.transform();
  const ab::Vec3 v = body->velocity();
  const float along = dot(v, t.forward());
  if (along < 1) return point;
  const float pathAboveNose = std::min(std::atan2(dot(v, t.up()), along), kMaxPathOffset);
  if (pathAboveNose <= 0) return point;
  const ab::Vec3 here = t.position();
  const float reach = std::hypot(point.x - here.x, point.z - here.z);
  return {point.x, point.y - reach * std::tan(pathAboveNose), point.z};
}

int waypointCount(const bot_controls& bot) {
  const Airfield* field = bot.airfield.get();
  return field ? static_cast<int>(field->landingWaypoints.size()) : 0;
}
}  // namespace

void flyIdleOnGround(bot_controls& bot) {
  NFM* fm = bot.flightModel.get();
  if (!fm) return;
  fm->inputThrottle = 0;
  fm->trimState = NFM::TrimMode::fullTrim;
  fm->inputGear = true;
  const bool full = bot.residuePrimWeapons + bot.residueBullets + bot.residueSecoWeapons ==
                    bot.maxPrimWeapon + bot.maxBullet + bot.maxSecoWeapon();
  const Waypoint* start = waypointAt(bot, 0);
  if (!full || !start) return;
  bot.action = State::State_Takeoff;
  bot.lastAction = State::State_IdleOnGround;
  if (ab::Rigidbody* body = bot.rigidbody.get()) body->setVelocity({});
  bot.transform().setRotation(start->transform().rotation());
  bot.targetWayPoint = 1;
}

void flyLanding(bot_controls& bot) {
  NFM* fm = bot.flightModel.get();
  const Waypoint* wp = waypointAt(bot, bot.targetWayPoint);
  if (!fm || !wp) return;
  const ab::Vec3 here = bot.transform().position();
  const ab::Vec3 point = wp->transform().position();
  steerTo(bot, wp->type == WayPointType::AirfieldRunway ? runwayAim(bot, point) : point);
  fm->trimState = NFM::TrimMode::fullTrim;
  fm->inputGear = true;
  const float fieldDistance = distance(here, bot.airfield->transform().position());
  float wanted = kTransitSpeed;
  if (fieldDistance < kApproachZone) wanted = wp->type == WayPointType::AirfieldRunway ? kRunwaySpeed : kApproachSpeed;
  throttleToward(bot, wanted, fm->indicatedSpeed());
  if (ab::Rigidbody* body = bot.rigidbody.get())
    body->drag = fieldDistance < kAirBrakeZone && body->velocity().length() >= kAirBrakeSpeed ? kAirBrakeDrag : 0.0f;
  if (distance(here, point) < kWaypointReach && --bot.targetWayPoint < 0) bot.SwitchAction(State::State_IdleOnGround);
}

void flyTakeoff(bot_controls& bot) {
  NFM* fm = bot.flightModel.get();
  const Waypoint* wp = waypointAt(bot, bot.targetWayPoint);
  if (!fm || !wp) return;
  const ab::Vec3 point = wp->transform().position();
  steerTo(bot, point, true);
  fm->trimState = NFM::TrimMode::fullTrim;
  fm->inputGear = true;
  throttleToward(bot, wp->type == WayPointType::AirfieldRunway ? kTakeoffRollSpeed : kClimbOutSpeed, fm->indicatedSpeed());
  if (distance(bot.transform().position(), point) >= kTakeoffReach) return;
  if (wp->type == WayPointType::AirfieldLandingStartPoint) {
    bot.SwitchAction(State::State_Landing);
    bot.targetWayPoint = waypointCount(bot) - 1;
    return;
  }
  ++bot.targetWayPoint;
  if (bot.targetWayPoint >= waypointCount(bot) || wp->type == WayPointType::AirfieldTakeoffExitPoint)
    bot.SwitchAction(State::State_Idle);
}

}  // namespace bot_pilot
