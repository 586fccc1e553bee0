// What the bot sees each step: the engagement with its target and the ground around it.
#include <algorithm>
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/unit_health.hpp"
#include "game/core/mathp.hpp"
#include "game/flight/nfm.hpp"
#include "game/pilot/bot_pilot.hpp"

namespace bot_pilot {

namespace {
// Picks the pylon of the last remaining store: 3 left of 4 gives index 2. The clamp turns 0 left
// into index 0 and 6 left of 4 into index 3. A list shorter than that, or an empty one, gives
// null.
const ab::Transform* pylonAt(const std::vector<ab::Ref<ab::Entity>>& pylons, int remaining, int carried) {
  const int index = std::clamp(remaining - 1, 0, std::max(carried - 1, 0));
  if (index >= static_cast<int>(pylons.size())) return nullptr;
  const ab::Entity* pylon = pylons[static_cast<size_t>(index)].get();
  return pylon ? &pylon->transform() : nullptr;
}

bool seekerAccepts(const bot_controls& bot, const Missile* seeker, const ab::Transform* pylon, const boom_f& target) {
  constexpr float kSeekerAngleArgument = 30;  // the seeker test does not read it
  return seeker && pylon && seeker->Seeker(bot.damageSystem.get(), pylon, &target, kSeekerAngleArgument, true);
}
}  // namespace

// The primary weapon wins when both can launch. When neither can, selectWeapon keeps its earlier
// value, so read it as a choice only after a true result.
bool chooseWeapon(bot_controls& bot, const boom_f& target) {
  const bool primaryReady = bot.primWeapon &&
      seekerAccepts(bot, bot.primWeaponMissile.get(), pylonAt(bot.primWeaponPylons, bot.residuePrimWeapons, bot.maxPrimWeapon), target);
  const bool secondaryReady = bot.secoWeapon() &&
      seekerAccepts(bot, bot.secoWeaponMissile.get(), pylonAt(bot.secoWeaponPylons(), bot.residueSecoWeapons, bot.maxSecoWeapon()), target);
  if (bot.residuePrimWeapons >= 1 && primaryReady) {
    bot.selectWeapon = QenPSP::SelectWeapon::primaryWeapon;
    return true;
  }
  if (bot.residueSecoWeapons >= 1 && secondaryReady) {
    bot.selectWeapon = QenPSP::SelectWeapon::secondWeapon;
    return true;
  }
  return false;
}

Engagement measureEngagement(bot_controls& bot) {
  Engagement e;
  const boom_f* target = bot.target.get();
  if (!target) {
    // Interest built up for one target must not carry over to the next.
    bot.lostRate = 0;
    return e;
  }
  const ab::Transform& self = bot.transform();
  const ab::Vec3 here = self.position();
  const ab::Vec3 there = target->transform().position();
  e.hasTarget = true;
  e.range = distance(here, there);
  e.aimPoint = e.range < kGunLeadRange ? bot.GetAimPosition(target) : there;
  // Negative when the target is behind, so users of the picture test the sign before they trust a
  // distance.
  e.ahead = self.inverseTransformPoint(there).z;
  e.aimError = ab::angle(self.forward(), e.aimPoint - here);
  // This compares headings only and says nothing of who is in front; 0 deg can also mean the
  // target is flying behind on the same course. That is why the weapon tests look at `ahead` too.
  e.aspect = ab::angle(self.forward(), target->transform().forward());
  e.groundTarget = target->unitType == QenPSP::UnitVagueType::Ground;
  // The rate is added once per step. The lower limit lies well under kLostRateSearch, and the
  // upper limit of 500 bounds how much interest can be stored up.
  bot.lostRate = std::clamp(bot.lostRate + bot.GetTargetSelectRate(target), kLostRateMin, kLostRateMax);
  e.canLaunch = chooseWeapon(bot, *target);
  // The impact point lies at the target's altitude, so an aircraft below would draw the whole bomb
  // load at empty air: bombs are for ground targets only.
  if (e.groundTarget) e.bombMiss = distance(there, bot.CalculateBombDestination());
  return e;
}

Terrain measureTerrain(const bot_controls& bot) {
  Terrain t;
  const ab::Vec3 here = bot.transform().position();
  const ab::Rigidbody* body = bot.rigidbody.get();
  const ab::Vec3 v = body ? body->velocity() : ab::Vec3{};
  t.speed = v.length();
  if (ab::PhysicsWorld* world = bot.scene().findSystem<ab::PhysicsWorld>()) {
    constexpr uint32_t kGround = 1u << ab::kDefaultLayer;
    ab::RaycastHit hit;
    // When the ray finds nothing, height stays 0, and terrainAhead() takes that as too low, since
    // 0 - 25 is below any height it can need.
    if (world->raycast(here, ab::Vec3::down(), kGroundRayLength, kGround, hit, ab::TriggerMode::Ignore)) t.height = hit.distance;
    // A resting aircraft has no direction to cast along, hence the speed test first.
    if (t.speed > 0 && world->raycast(here, v, kPathRayLength, kGround, hit, ab::TriggerMode::Ignore)) {
      t.pathHit = true;
      t.hitDistance = hit.distance;
    }
  }
  if (const NFM* fm = bot.flightModel.get()) {
    // Above rudderLimitSpeed the pitch rate falls in proportion to speed: with a limit of 200 m/s,
    // flying at 400 m/s leaves half of it.
    const float authority = t.speed > 0 ? std::clamp(fm->rudderLimitSpeed / t.speed, 0.0f, 1.0f) : 1.0f;
    t.pitchRate = fm->rotateSpeed.x * (1 - fm->trim.x) * authority;
  }
  const float aoa = ab::angle(bot.transform().forward(), v);
  // Nose pitch, positive downward, plus the angle between nose and velocity. A climb is clamped to
  // 0, so it needs no height for a pull-out.
  t.diveAngle = std::clamp(Mathp::Anglefix(aoa + bot.transform().localEulerAngles().x), 0.0f, 90.0f);
  return t;
}

// Two tests, either of which is enough: the height a pull-out would use, and the time left before
// the flight path meets the ground.
bool terrainAhead(const Terrain& t) {
  constexpr float kHeightMargin = 25;   // m
  constexpr float kPullUpAngle = 90;    // deg of pitch the path test allows for
  constexpr float kMinPitchRate = 1e-3f;
  // Keeps both divisions below finite when trim or authority leaves no pitch rate.
  const float pitchRate = std::max(t.pitchRate, kMinPitchRate);
  // The time for a full circle times the speed is its circumference. At 20 deg/s and 200 m/s that
  // is 18 s and 3600 m, a radius of about 573 m.
  const float turnRadius = (360 / pitchRate) * t.speed / (2 * Mathp::kPi);
  // Doubling the dive angle asks for more height than the bare pull-out. In a 30 deg dive the
  // radius of 573 m needs 573 * (1 - cos 60), about 286 m, so the test trips below about 311 m. In
  // level flight only the 25 m margin remains.
  const float needed = turnRadius * (1 - std::cos(2 * t.diveAngle / Mathp::kRad2Deg));
  if (t.height - kHeightMargin < needed) return true;
  // At 20 deg/s a 90 deg pull takes 4.5 s, so at 200 m/s ground nearer than 900 m along the path
  // counts as ahead.
  return t.pathHit && t.speed > 0 && t.hitDistance / t.speed < kPullUpAngle / pitchRate;
}

void steerTo(bot_controls& bot, const ab::Vec3& point, bool navMode) {
  if (NFM* fm = bot.flightModel.get()) fm->inputRotate = bot.SightFlightControl(point, navMode);
}

// The eased step is added to the present throttle, so the setting builds up over successive calls
// until `measured` nears `wanted`; the clamp holds it within 0..1.
void throttleToward(bot_controls& bot, float wanted, float measured) {
  if (NFM* fm = bot.flightModel.get())
    fm->inputThrottle = std::clamp(fm->inputThrottle + Mathp::OEasyP(measured, wanted, kThrottleGain), 0.0f, 1.0f);
}

// In these states transition() skips both the terrain recovery and the order to land, as being
// near the ground is expected there.
bool groundState(State s) {
  return s == State::State_IdleOnGround || s == State::State_Landing || s == State::State_Takeoff;
}

float noseEuler(const bot_controls& bot) { return Mathp::Anglefix(bot.transform().localEulerAngles().x); }

}  // namespace bot_pilot
