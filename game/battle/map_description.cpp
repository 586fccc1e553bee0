/*
 * Finds a map's airfields and camera views by linear search and turns runway offsets into world
 * positions.
 */
#include "game/battle/map_description.hpp"

#include <cmath>

namespace battle {

const AirfieldLayout* MapDescription::airfield(QenPSP::Team team) const {
  for (const AirfieldLayout& a : airfields)
    if (a.team == team) return &a;
  return nullptr;
}

const MapView* MapDescription::view(const std::string& name) const {
  for (const MapView& v : views)
    if (v.name == name) return &v;
  return nullptr;
}

RunwayFrame::RunwayFrame(const AirfieldLayout& a) : start(a.runwayStart) {
  float h = a.heading * ab::kDeg2Rad;
  // Sine feeds x because heading 0 is +z: heading 90 gives forward (1, 0) and right (0, -1).
  forward = {std::sin(h), std::cos(h)};
  // Left-handed, y up: turning right from +z leads to +x.
  right = {forward.y, -forward.x};
}

ab::Vec3 waypointPosition(const AirfieldLayout& a, const WaypointSpec& w) {
  // In this Vec2, y holds world z.
  ab::Vec2 p = RunwayFrame(a).toWorld(w.along, w.side);
  return {p.x, a.elevation + w.height, p.y};
}

}  // namespace battle
