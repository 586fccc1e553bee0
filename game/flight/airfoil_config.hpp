#pragma once
// Lift and drag coefficients of a wing section by angle of attack, Mach number and deflection.
#include <string>
#include <vector>

#include "engine/math/vec.hpp"

class AirfoilConfig {
 public:
  float airfoilBeforeStallMaxAngleOfAttack = 16;  // deg: lift peaks here without deflection
  float airfoilAfterStallMinClAngleOfAttack = 20;  // deg: post-stall lift minimum
  float airfoilAfterStallMaxClAngleOfAttack = 40;  // deg: post-stall lift maximum
  float airfoilClBeforeStall = 1.6f;  // lift coefficient at the stall angle
  float airfoilRefVl = 0;             // cross-flow lift: sin²(α) times this joins the lift coefficient
  float airfoilClAfterStall = 1;      // at the post-stall minimum
  float airfoilMaxClAfterStall = 1.5f;  // at the post-stall maximum
  float airfoilMaxCd = 2;             // extra drag coefficient reached at 90°
  float airfoilMaxCdBeforeStall = 0.14f;  // half the angle drag reached at the stall angle
  float airfoilZeroCd = 0.012f;       // zero-lift drag
  float airfoilSupersonicCd = 0.024f;  // wave drag, all of it from Mach 1.0 on

  // Mach number where wave drag starts, and the band over which it builds up fully.
  static constexpr float kWaveDragOnsetMach = 0.8f;
  static constexpr float kWaveDragRiseMach = 0.2f;
  // Flap and control deflections: lift gained per degree and drag added per degree.
  static constexpr float kDeflectionPerUnitCl = 30;   // deg
  static constexpr float kDeflectionPerUnitCd = 640;  // deg

  // (Cl, Cd). `rudderAngle` is a signed flap or control deflection in degrees; it lowers the stall angle.
  // Finite for any finite input: an empty angle range is skipped rather than divided by.
  ab::Vec2 GetCoefficient(float angleOfAttack, float machNumber, float rudderAngle) const;

  // An authored value that leaves one of the table's angle ranges empty:
  // 0 < stall angle < post-stall minimum < post-stall maximum < 90 must hold.
  struct Problem {
    std::string field;
    std::string message;
  };
  std::vector<Problem> AngleProblems() const;
};
