#include "game/hud/aim_points.hpp"

#include <algorithm>
#include <cmath>

namespace hud {

ab::Vec3 bombImpactPoint(const ab::Vec3& position, const ab::Vec3& velocity, float groundHeight) {
  constexpr float g = 9.81f;
  const float h = std::max(0.0f, position.y - groundHeight);
  // y(t) = h + vy t − g t² / 2 = 0
  const float t = (velocity.y + std::sqrt(velocity.y * velocity.y + 2 * g * h)) / g;
  return {position.x + velocity.x * t, groundHeight, position.z + velocity.z * t};
}

ab::Vec3 gunLeadPoint(const ab::Vec3& shooter, const ab::Vec3& shooterVelocity, const ab::Vec3& target,
                      const ab::Vec3& targetVelocity) {
  const float t = ab::distance(shooter, target) / kGunLeadBulletSpeed;
  // Bullets carry the shooter's speed, so only the relative motion needs leading.
  return target + (targetVelocity - shooterVelocity) * t;
}

}  // namespace hud
