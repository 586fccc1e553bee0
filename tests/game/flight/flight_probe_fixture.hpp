#pragma once
// Loads the shipped flight content once for every test that flies the real aircraft.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/content/content.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/flight/flight_probe.hpp"

inline constexpr const char* kFighter = "aircraft/lancer";
inline constexpr const char* kTrainer = "aircraft/kestrel";
inline constexpr const char* kStriker = "aircraft/halberd";  // swing wings

inline std::unique_ptr<FlightProbe> loadProbe() {
  ab::log::setStderrLevel(ab::log::Level::Warn);  // one "scene:" line per flight is noise here
  std::string error;
  auto probe = FlightProbe::load(ab::findContentDir(), error);
  EXPECT_TRUE(probe) << error;
  return probe;
}

// A slow altitude hold through the pitch stick: the climb rate wanted follows the height error, the
// flight path follows the climb rate, with a little integral for the trim the speed factor leaves over.
struct AltitudeHold {
  float target = 0;    // m
  float integral = 0;  // stick
  float stick(const FlightSample& s) {
    const float climbWanted = std::fmax(-20.0f, std::fmin(20.0f, (target - s.position.y) * 0.05f));
    const float speed = std::fmax(s.speed, 1.0f);
    const float error = (std::asin(std::fmax(-1.0f, std::fmin(1.0f, climbWanted / speed))) -
                         std::asin(std::fmax(-1.0f, std::fmin(1.0f, s.velocity.y / speed)))) * ab::kRad2Deg;
    integral = std::fmax(-0.5f, std::fmin(0.5f, integral + error * 0.0001f));
    return std::fmax(-1.0f, std::fmin(1.0f, error * 0.02f + integral));
  }
};

// Nose elevation above the horizon, degrees.
inline float pitchAttitude(const NFM& nfm) {
  const ab::Vec3 f = nfm.rig->rotation() * ab::Vec3::forward();
  return std::asin(std::fmax(-1.0f, std::fmin(1.0f, f.y))) * ab::kRad2Deg;
}
