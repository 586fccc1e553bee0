/*
 * Rules out the hidden cases first, then splits the rest by distance; at exactly 10000 m an enemy
 * aircraft gets None, an enemy ground unit Far.
 */
#include "game/hud/unit_labels.hpp"

namespace hud {

LabelKind labelKind(const LabelQuery& q) {
  if (q.ownAircraft || !q.alive || !q.active || q.viewAngle <= 90) return LabelKind::None;
  if (q.enemy && !q.ground && q.distance >= kEnemyVisualRange) return LabelKind::None;
  return q.distance < kFullLabelRange ? LabelKind::Full : LabelKind::Far;
}

}  // namespace hud
