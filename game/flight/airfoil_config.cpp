#include "game/flight/airfoil_config.hpp"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kRightAngle = 90;  // deg: the tables end at a flat plate across the flow
}  // namespace

ab::Vec2 AirfoilConfig::GetCoefficient(float angleOfAttack, float machNumber, float rudderAngle) const {
  const float sign = angleOfAttack > 0 ? 1.0f : -1.0f;
  const float clB = airfoilClBeforeStall * sign;
  const float clA = airfoilClAfterStall * sign;
  const float clM = airfoilMaxClAfterStall * sign;

  const float a = std::fabs(angleOfAttack);
  const float s = airfoilBeforeStallMaxAngleOfAttack / (std::fabs(rudderAngle) / 180.0f + 1.0f);
  float cl, cd;
  if (a <= s) {
    cl = rudderAngle / kDeflectionPerUnitCl + std::sin(a / s * kPi * 0.5f) * clB;
    cd = (1.0f - std::cos(angleOfAttack / s * kPi)) * airfoilMaxCdBeforeStall;
  } else {
    const float m = airfoilAfterStallMinClAngleOfAttack;
    const float x = airfoilAfterStallMaxClAngleOfAttack;
    if (a <= m)
      cl = clA + (0.5f * std::cos((a - s) / (m - s) * kPi) + 0.5f) * (clB - clA);
    else if (a <= x)
      cl = clA + (0.5f - 0.5f * std::cos((a - m) / (x - m) * kPi)) * (clM - clA);
    else
      cl = (0.5f * std::cos((a - x) / (kRightAngle - x) * kPi) + 0.5f) * clM;
    const float k = a <= kRightAngle ? std::cos((a - s) * kPi / (kRightAngle - s)) : std::cos(a / kRightAngle * kPi);
    cd = 2.0f * airfoilMaxCdBeforeStall + (1.0f - k) * airfoilMaxCd;
  }
  const float wave = std::clamp((machNumber - kWaveDragOnsetMach) / kWaveDragRiseMach, 0.0f, 1.0f);
  cd = std::fabs(rudderAngle / kDeflectionPerUnitCd) + cd + airfoilZeroCd + wave * airfoilSupersonicCd;
  return {cl, cd};
}
