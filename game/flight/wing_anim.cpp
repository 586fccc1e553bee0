/*
 * Poses a part by blending from its rest angles towards the end angle the value's sign picks.
 */
#include "game/flight/wing_anim.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"

void WingAnim::angle(float value) {
  const float t = std::min(std::fabs(value), 1.0f);
  const ab::Vec3& end = value > 0 ? maxAngle : minAngle;
  transform().setLocalEulerAngles(zeroAngle + (end - zeroAngle) * t);
}
