/*
 * Turns one frame's flight sample into the numbers and finished strings the layouts draw. It keeps
 * no state between calls, and the angles are computed first because the layout choice, the ring
 * fill and a text all reuse them.
 */
#include "game/hud/flight_readouts.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/mathp.hpp"
#include "game/hud/hud_text.hpp"

namespace hud {
namespace {

float angleBetween(const ab::Vec3& a, const ab::Vec3& b) { return ab::angle(a, b); }

}  // namespace

float horizonLineX(float angleOfAttack, float flightPathScreenX) {
  return angleOfAttack < kHorizonFollowAoa ? flightPathScreenX : 0.0f;
}

// Full up to 1 degree, then falling by 1/30 per degree: 16 degrees gives 0.5, and from 23.5 on it
// stays at 0.25.
float annulusFill(float angleOfAttack) { return std::clamp((angleOfAttack - 1) / -30 + 1, 0.25f, 1.0f); }

FlightReadouts flightReadouts(const FlightSample& s) {
  FlightReadouts r;
  r.angleOfAttack = angleBetween(s.velocity, s.forward);
  r.lookAngle = angleBetween(s.forward, s.sightForward);
  r.helmet = r.lookAngle > kHelmetLookAngle;
  // The length has no sign, so the vertical component lends its own: a load of {0, -2, 0} reads
  // -2.
  r.loadFactor = s.gForce.length() * (s.gForce.y < 0 ? -1.0f : 1.0f);
  const float speed = s.velocity.length();
  r.trueSpeed = integer(speed * 3.6);
  r.indicatedSpeed = integer(s.indicatedSpeed * 3.6);
  const float sound = Mathp::GetMachNumberInAlt(s.altitude);
  r.mach = fixed(sound > 0 ? speed / sound : 0, 2);
  r.gForce = fixed(r.loadFactor, 1);
  r.altitude = integer(s.altitude);
  r.climbRate = climbRateText(s.velocity.y);
  r.throttle = throttleText(s.throttle);
  r.angleOfAttackText = fixed(r.angleOfAttack, 1);
  r.annulusFill = annulusFill(r.angleOfAttack);
  return r;
}

}  // namespace hud
