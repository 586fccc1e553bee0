#pragma once
// Loads the shipped flight content once for every test that flies the real aircraft.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/content/content.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/flight/flight_figures.hpp"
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
