#pragma once
// Ballistic aim points the HUD marks: where a bomb released now lands and where to point the gun
// at a moving target. Plain vacuum ballistics; good enough for a marker.
#include "engine/math/vec.hpp"

namespace hud {

inline constexpr float kGunLeadRange = 1500.0f;     // m, the lead marker shows closer than this
inline constexpr float kGunLeadBulletSpeed = 1000;  // m/s

// Impact point on the plane y = groundHeight of a body released at `position` with `velocity`.
ab::Vec3 bombImpactPoint(const ab::Vec3& position, const ab::Vec3& velocity, float groundHeight = 0);
// The target's position after the bullets' time of flight.
ab::Vec3 gunLeadPoint(const ab::Vec3& shooter, const ab::Vec3& shooterVelocity, const ab::Vec3& target,
                      const ab::Vec3& targetVelocity);

}  // namespace hud
