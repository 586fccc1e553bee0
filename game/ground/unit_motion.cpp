/*
 * Takes velocities from the unit's `rig` link, or from a body on its own entity when that link is
 * empty, and combines them with positions into a closing speed.
 */
#include "game/ground/unit_motion.hpp"

#include "engine/core/entity.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/unit_health.hpp"
#include "game/core/mathp.hpp"

namespace ground {

ab::Vec3 velocityOf(const boom_f& unit) {
  const ab::Rigidbody* body = unit.rig.get();
  if (!body) body = unit.getComponent<ab::Rigidbody>();
  return body ? body->velocity() : ab::Vec3{};
}

float closingSpeed(const boom_f& host, const boom_f& other) {
  return Mathp::RelativeVelocity(host.entity().transform().position(), velocityOf(host), other.entity().transform().position(),
                                         velocityOf(other));
}

// Whole turns are removed, so 270 becomes -90 and 540 becomes 180.
float signedAngle(float deg) {
  while (deg > 180) deg -= 360;
  while (deg < -180) deg += 360;
  return deg;
}

}  // namespace ground
