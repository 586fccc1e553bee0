/*
 * Turns angle of attack, Mach number and deflection into lift and drag coefficients, using
 * stretches of sine and cosine between the authored angles. Lift climbs to the stall angle, drops
 * to the post-stall minimum, recovers to the post-stall maximum and fades out at 90 degrees. Those
 * angles must be in rising order; AngleProblems reports where they are not, while GetCoefficient
 * computes with whatever it is given.
 */
#include "game/flight/airfoil_config.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/flight/flight_numbers.hpp"

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kRightAngle = 90;  // deg: the tables end at a flat plate across the flow

std::string number(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}
}  // namespace

ab::Vec2 AirfoilConfig::GetCoefficient(float angleOfAttack, float machNumber, float rudderAngle) const {
  const float sign = angleOfAttack > 0 ? 1.0f : -1.0f;
  const float clB = airfoilClBeforeStall * sign;
  const float clA = airfoilClAfterStall * sign;
  const float clM = airfoilMaxClAfterStall * sign;

  const float a = std::fabs(angleOfAttack);
  // Deflection brings the stall forward: at the default 16 degrees, 30 degrees of deflection
  // divides by 1.167 and the section stalls near 13.7.
  const float s = airfoilBeforeStallMaxAngleOfAttack / (std::fabs(rudderAngle) / 180.0f + 1.0f);
  float cl, cd;
  if (a <= s) {
    // A stall angle of 0 leaves only α = 0 here: no lift from the angle, no angle drag.
    cl = rudderAngle / kDeflectionPerUnitCl + std::sin(flight::safeRatio(a, s, 0) * kPi * 0.5f) * clB;
    cd = (1.0f - std::cos(flight::safeRatio(angleOfAttack, s, 0) * kPi)) * airfoilMaxCdBeforeStall;
  } else {
    // The next two divisions need no guard: the first is reached only with s < a <= m and the
    // second only with m < a <= x, so both divisors are positive.
    const float m = airfoilAfterStallMinClAngleOfAttack;
    const float x = airfoilAfterStallMaxClAngleOfAttack;
    if (a <= m)
      cl = clA + (0.5f * std::cos((a - s) / (m - s) * kPi) + 0.5f) * (clB - clA);
    else if (a <= x)
      cl = clA + (0.5f - 0.5f * std::cos((a - m) / (x - m) * kPi)) * (clM - clA);
    else  // a post-stall maximum at 90° leaves nothing to fall over: the lift is gone
      cl = (0.5f * std::cos(flight::safeRatio(a - x, kRightAngle - x, 1) * kPi) + 0.5f) * clM;
    // Both forms give -1 at 90 degrees, so drag has no jump there; past it the cosine climbs back
    // to 1 at 180.
    const float k = a <= kRightAngle ? std::cos((a - s) * kPi / (kRightAngle - s)) : std::cos(a / kRightAngle * kPi);
    cd = 2.0f * airfoilMaxCdBeforeStall + (1.0f - k) * airfoilMaxCd;
  }
  // Mach 0.9 is halfway up the band, so half of the wave drag applies.
  const float wave = std::clamp((machNumber - kWaveDragOnsetMach) / kWaveDragRiseMach, 0.0f, 1.0f);
  cd = std::fabs(rudderAngle / kDeflectionPerUnitCd) + cd + airfoilZeroCd + wave * airfoilSupersonicCd;
  return {cl, cd};
}

std::vector<AirfoilConfig::Problem> AirfoilConfig::AngleProblems() const {
  std::vector<Problem> out;
  const float s = airfoilBeforeStallMaxAngleOfAttack, m = airfoilAfterStallMinClAngleOfAttack,
              x = airfoilAfterStallMaxClAngleOfAttack;
  // The negated comparisons also report NaN, which s <= 0 would let through.
  if (!(s > 0))
    out.push_back({"airfoilBeforeStallMaxAngleOfAttack", "the stall angle must be above 0, not " + number(s)});
  if (!(m > s))
    out.push_back({"airfoilAfterStallMinClAngleOfAttack", "the post-stall minimum (" + number(m) +
                                                              ") must lie above the stall angle (" + number(s) + ")"});
  if (!(x > m))
    out.push_back({"airfoilAfterStallMaxClAngleOfAttack", "the post-stall maximum (" + number(x) +
                                                              ") must lie above the post-stall minimum (" + number(m) + ")"});
  if (!(x < kRightAngle))
    out.push_back({"airfoilAfterStallMaxClAngleOfAttack", "the post-stall maximum must lie below 90, not " + number(x)});
  return out;
}
