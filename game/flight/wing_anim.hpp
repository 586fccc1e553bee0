#pragma once
// Turns one animated part (a control surface, flap, swing wing or gear leg) from a normalised
// value: -1 gives minAngle, 0 zeroAngle, +1 maxAngle, and the part's local rotation in between.
#include "engine/core/component.hpp"
#include "engine/math/vec.hpp"
#include "game/core/qen_psp_enums.hpp"

class WingAnim : public ab::Component {
 public:
  QenPSP::AnimType type = QenPSP::AnimType::Pitch;  // which flight-model output drives it; read by the controller
  ab::Vec3 minAngle;   // deg, local Euler angles at -1
  ab::Vec3 zeroAngle;  // deg, local Euler angles at 0
  ab::Vec3 maxAngle;   // deg, local Euler angles at +1

  // Write-only: values beyond +-1 hold the end angle.
  void angle(float value);
};
