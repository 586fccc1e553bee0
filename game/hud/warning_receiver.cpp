/*
 * Turns the list of incoming missiles into receiver lines: rwrPass filters the threats and
 * GetWirePosition gives each one that counts a stepped length and a signed bearing.
 */
#include "game/hud/warning_receiver.hpp"

namespace hud {

WirePosition GetWirePosition(const ab::Vec3* target, const ab::Vec3& playerPosition, const ab::Vec3& playerForward,
                             const ab::Vec3& playerRight) {
  if (!target) return {};
  const float d = ab::distance(*target, playerPosition);
  WirePosition w;
  w.length = d < 3000 ? 0.17f : d < 6000 ? 0.4f : d < 9000 ? 0.64f : 1.0f;
  ab::Vec3 flat = *target - playerPosition;
  // Height is dropped from the offset, so a missile's altitude changes the length through the
  // distance but not the offset used for the bearing.
  flat.y = 0;
  w.bearing = ab::angle(playerForward, flat);
  if (ab::dot(flat, playerRight) > 0) w.bearing = -w.bearing;
  return w;
}

bool isRadarThreat(QenPSP::MissileGuideType t) {
  using G = QenPSP::MissileGuideType;
  return t == G::semi_activeRadar || t == G::activeRadar || t == G::semi_activeRadar_Ground;
}

RwrPicture rwrPass(const std::vector<Threat>& threats, int wireCount, const ab::Vec3& playerPosition,
                   const ab::Vec3& playerForward, const ab::Vec3& playerRight) {
  RwrPicture p;
  for (const Threat& t : threats) {
    // Tested before the threat is looked at: with 2 wires taken out of 2, a third entry ends the
    // pass even if it would have been skipped.
    if (static_cast<int>(p.wires.size()) + 1 > wireCount) {
      p.complete = false;
      return p;
    }
    if (!t.exists || !t.guiding || !isRadarThreat(t.guide)) continue;
    p.wires.push_back(GetWirePosition(&t.position, playerPosition, playerForward, playerRight));
  }
  p.warning = !p.wires.empty();
  return p;
}

}  // namespace hud
