#pragma once
// The mini map: one dot per unit, one map unit per 50 m of ground distance, north up before the
// map turns with the heading; dots beyond the map's radius are hidden.
#include "engine/math/vec.hpp"

namespace hud {

inline constexpr float kMapMetresPerUnit = 50.0f;
inline constexpr float kMapRadiusUnits = 100.0f;

// The dot's position on the map, in map units, before the map's rotation.
inline ab::Vec2 miniMapDot(const ab::Vec3& unit, const ab::Vec3& player) {
  return {(unit.x - player.x) / kMapMetresPerUnit, (unit.z - player.z) / kMapMetresPerUnit};
}
// Shown while it lies within the map's radius (in map units, whatever size the map is drawn at).
inline bool miniMapDotShown(ab::Vec2 dot) { return dot.length() <= kMapRadiusUnits; }

}  // namespace hud
