#pragma once
// The radar warning receiver: one bearing line per radar-guided missile homing on the player,
// shorter for closer threats, with a warning light and tone while any is counted.
#include <vector>

#include "engine/math/vec.hpp"
#include "game/core/qen_psp_enums.hpp"

namespace hud {

// (line length factor, bearing in degrees; positive to the left). (0, 0) without a target.
struct WirePosition {
  float length = 0;
  float bearing = 0;
};
WirePosition GetWirePosition(const ab::Vec3* target, const ab::Vec3& playerPosition, const ab::Vec3& playerForward,
                             const ab::Vec3& playerRight);

// The guide kinds whose seekers the receiver hears.
bool isRadarThreat(QenPSP::MissileGuideType t);

struct Threat {
  bool exists = false;
  bool guiding = false;
  QenPSP::MissileGuideType guide = QenPSP::MissileGuideType::unGuided;
  ab::Vec3 position;
};

struct RwrPicture {
  std::vector<WirePosition> wires;  // the wires in use, in order
  bool complete = true;             // false: every wire was taken and the pass ended early
  bool warning = false;             // at least one missile counted (only meaningful when complete)
};

// One pass over the missiles homing on the player with `wireCount` wires available.
RwrPicture rwrPass(const std::vector<Threat>& threats, int wireCount, const ab::Vec3& playerPosition,
                   const ab::Vec3& playerForward, const ab::Vec3& playerRight);


}  // namespace hud
