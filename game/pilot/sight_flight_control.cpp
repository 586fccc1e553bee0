// Steering toward a world point: three PIDs on the point's direction in the gun-sight frame.
#include <algorithm>
#include <cmath>

#include "engine/core/entity.hpp"
#include "game/core/mathp.hpp"
#include "game/pilot/bot_controls.hpp"

ab::Vec3 bot_controls::SightFlightControl(const ab::Vec3& targetPosition, bool navMode) {
  const ab::Entity* sightEntity = referCannonSight.get();
  const ab::Transform& sight = sightEntity ? sightEntity->transform() : transform();
  const ab::Vec3 to = sight.inverseTransformPoint(targetPosition).normalized();
  const float e = Mathp::Angle(to).x;

  alignRate = navMode ? 1.0f : std::clamp(alignRate + (to.z - kAlignWindow) * kAlignGain, 0.0f, 1.0f);

  pitch_returns = Mathp::PID(to.y, pitch_returns[1], pitch_returns[2], 0, pitch_K);
  const float yawFade = std::clamp(1 - std::fabs(e) / kYawFadeAngle, 0.0f, 1.0f);
  yaw_returns = Mathp::PID(to.x * yawFade, yaw_returns[1], yaw_returns[2], 0, yaw_K);

  // Bank toward the point; near the sight axis (or taxiing) blend into levelling the wings.
  const float bank = to.x * std::min(std::fabs(to.x) + kBankBias, 1.0f);
  const float level = navMode ? 1.0f : std::clamp((to.z - kLevelWindow) * kLevelGain, 0.0f, 1.0f);
  const float rightUp = transform().right().y;
  const float rollValue = bank + (rightUp * alignRate - bank) * level;
  roll_returns = Mathp::PID(rollValue, roll_returns[1], roll_returns[2], 0, roll_K);

  const float rollShare = std::fabs(alignRate - std::clamp(std::fabs(to.x) - kRollDeadband, 0.0f, 1.0f));
  return {-pitch_returns[0], yaw_returns[0], -roll_returns[0] * rollShare};
}
