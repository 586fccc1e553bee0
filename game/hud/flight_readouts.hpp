#pragma once
// What the head-up and helmet layouts show of the player's aircraft in one frame, worked out
// from plain values so that it runs and is tested without a scene.
#include <string>

#include "engine/math/vec.hpp"

namespace hud {

inline constexpr float kHelmetLookAngle = 20.0f;   // deg between nose and sight past which the helmet layout shows
inline constexpr float kHorizonFollowAoa = 45.0f;  // deg of angle of attack from which the horizon line stops following

struct FlightSample {
  ab::Vec3 velocity;       // m/s, world
  ab::Vec3 forward;        // aircraft nose, world
  ab::Vec3 sightForward;   // the sight's forward axis, world
  ab::Vec3 gForce;         // flight model's load vector, g
  float indicatedSpeed = 0;  // m/s
  float altitude = 0;        // m
  float throttle = 0;        // 0..1
};

struct FlightReadouts {
  float angleOfAttack = 0;  // deg
  float lookAngle = 0;      // deg
  bool helmet = false;      // helmet layout instead of the head-up one
  float loadFactor = 0;     // signed g
  std::string trueSpeed, indicatedSpeed, mach, gForce, altitude, climbRate, throttle, angleOfAttackText;
  float annulusFill = 1;    // helmet angle-of-attack ring
};

FlightReadouts flightReadouts(const FlightSample& s);
// Screen x of the horizon line: the flight path point's while α < 45°, else 0.
float horizonLineX(float angleOfAttack, float flightPathScreenX);
// Fill of the helmet layout's angle-of-attack ring.
float annulusFill(float angleOfAttack);

}  // namespace hud
