#pragma once
// Air density by altitude, shared by every aircraft and missile that flies in it.
#include "engine/math/curve.hpp"

class PressureConfig {
 public:
  // Despite the name, kg/m³ by altitude in metres (world y): 1.225 at sea level, falling with height.
  ab::Curve pressureCurve;

  float GetPressure(float alt) const { return pressureCurve.evaluate(alt); }
};
