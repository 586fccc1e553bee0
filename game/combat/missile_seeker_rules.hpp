#pragma once
// The numeric rules behind the seeker test and cruise, separate so they can be checked alone.
#include "engine/math/vec.hpp"

namespace ab {
class PhysicsWorld;
}

namespace missile_rules {

// Aspect cone (deg) of a rear-aspect infrared seeker at `range`: the rear 72° far out, opening
// to all aspects as the range closes.
float earlyInfraredCone(float range, float lockDistance);
// Radar seekers lose a target crossing their line of sight near 90° of aspect.
bool outsideNotch(float aspect);
// A launcher whose radar cannot look down loses a low target it is well above.
bool lookDown(float targetAltitude, float launcherAltitude);
// How far ahead a cruising weapon aims for a given height error.
float cruiseLookAhead(float heightError);
// Straight down to "Default" from `from`; 0 when nothing is under it.
float heightAboveGround(ab::PhysicsWorld* world, const ab::Vec3& from);

}  // namespace missile_rules
