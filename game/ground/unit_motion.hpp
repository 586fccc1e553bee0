#pragma once
// Where a unit is and how it moves, read from its rigid body (a unit without one stands still).
#include "engine/math/vec.hpp"

class boom_f;

namespace ground {

ab::Vec3 velocityOf(const boom_f& unit);
// Closing speed between two units, m/s, positive when closing.
float closingSpeed(const boom_f& host, const boom_f& other);
// Local Euler angle mapped into −180..180.
float signedAngle(float deg);

}  // namespace ground
