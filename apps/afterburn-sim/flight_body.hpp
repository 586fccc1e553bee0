#pragma once
// afterburn-sim flight --body ID: one body under the simple flight model flown open-loop over the
// flat test field, with the flight command's start and input options.
#include <CLI/CLI.hpp>
#include <string>

#include "apps/afterburn-sim/sim_command.hpp"

struct BodyFlightArgs {
  std::string body;  // template id; empty: the command flies an aircraft
  int thrust = -1;   // N; negative keeps the template's
};

// The flight command's options that apply to a body too.
struct BodyFlightCommon {
  float alt = 3000;      // m
  float speed = 300;     // m/s
  float heading = 0;     // deg
  float throttle = 1;
  std::string stick;     // "P,Y,R"; roll has no effect on a body
  bool trim = true;
  float seconds = 60;
  std::string csv;
  bool json = false;
};

void addBodyFlightOptions(CLI::App& flight, BodyFlightArgs& args);
int runBodyFlight(const SimOptions& opts, const BodyFlightArgs& args, const BodyFlightCommon& common);
