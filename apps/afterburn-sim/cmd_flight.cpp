// afterburn-sim flight: one aircraft flown open-loop over the flat test field with its inputs held.
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "apps/afterburn-sim/flight_body.hpp"
#include "apps/command_line.hpp"
#include "apps/afterburn-sim/flight_recording.hpp"
#include "apps/afterburn-sim/sim_command.hpp"
#include "engine/content/json_text.hpp"
#include "engine/core/engine.hpp"
#include "game/flight/flight_probe.hpp"

namespace {

constexpr int kFailed = 1;

struct FlightArgs {
  std::string aircraft;
  bool list = false;
  float alt = 3000;     // m
  float speed = 250;    // m/s
  float heading = 0;    // deg
  bool onGround = false;
  float throttle = 1;
  float flap = 0;
  int gear = -1;        // -1: down on the ground, up in the air
  std::string stick = "0,0,0";
  std::string trim = "pitch";
  float seconds = 60;
  std::string csv;
  bool json = false;
};

struct Summary {
  Range speed, ias, mach, alt, load, aoa, engine;
  void add(const FlightSample& s) {
    speed.add(s.speed);
    ias.add(s.ias);
    mach.add(s.mach);
    alt.add(s.position.y);
    load.add(s.gForce.y);
    aoa.add(s.aoa);
    engine.add(s.engine);
  }
};

NFM::TrimMode trimMode(const std::string& name) {
  if (name == "none") return NFM::TrimMode::nonTrim;
  if (name == "full") return NFM::TrimMode::fullTrim;
  return NFM::TrimMode::onlyPitchTrim;
}

void writeCsvRow(std::FILE* f, const FlightSample& s) {
  std::fprintf(f, "%.2f,%.3f,%.3f,%.3f,%.4f,%.4f,%.4f,%.4f,%.4f,%.5f,%.5f,%.5f,%.5f,%.4f,%.5f,%.3f,%.3f,%.3f,%s\n", s.t,
               s.position.x, s.position.y, s.position.z, s.velocity.x, s.velocity.y, s.velocity.z, s.speed, s.ias, s.mach,
               s.gForce.x, s.gForce.y, s.gForce.z, s.aoa, s.engine, s.throttle, s.flap, s.gear, flightStateName(s.state));
}

void printText(const FlightArgs& a, const Summary& m, const FlightSample& last) {
  std::printf("aircraft     %s\n", a.aircraft.c_str());
  std::printf("seconds      %.2f\n", last.t);
  std::printf("state        %s\n", flightStateName(last.state));
  printTableHeader();
  printTableRow("speed m/s", m.speed, "%10.1f");
  printTableRow("ias m/s", m.ias, "%10.1f");
  printTableRow("mach", m.mach, "%10.3f");
  printTableRow("alt m", m.alt, "%10.1f");
  printTableRow("load g", m.load, "%10.2f");
  printTableRow("aoa deg", m.aoa, "%10.2f");
  printTableRow("engine", m.engine, "%10.3f");
}

void printJson(const FlightArgs& a, const Summary& m, const FlightSample& last) {
  std::printf("{\n  \"aircraft\": %s,\n  \"seconds\": %s,\n  \"state\": \"%s\",\n", ab::jsonQuoted(a.aircraft).c_str(),
              jsonNumber(last.t, "%.2f").c_str(), flightStateName(last.state));
  printJsonRange("speed", m.speed, true);
  printJsonRange("ias", m.ias, true);
  printJsonRange("mach", m.mach, true);
  printJsonRange("altitude", m.alt, true);
  printJsonRange("loadFactor", m.load, true);
  printJsonRange("angleOfAttack", m.aoa, true);
  printJsonRange("engine", m.engine, false);
  std::printf("}\n");
}

int runFlight(const SimOptions& opts, const FlightArgs& args) {
  // The content was read and checked at start; what is left is whether it has what flying needs.
  if (!opts.content) {
    std::fprintf(stderr, "flight: no content loaded\n");
    return kFailed;
  }
  if (std::string problems = FlightProbe::flightProblems(*opts.content); !problems.empty()) {
    std::fprintf(stderr, "flight: content in %s cannot fly:\n%s", opts.contentDir.c_str(), problems.c_str());
    return kFailed;
  }
  auto probe = std::make_unique<FlightProbe>(opts.content);
  if (args.list) {
    for (const std::string& id : probe->aircraftIds()) std::printf("%s\n", id.c_str());
    return 0;
  }
  if (args.aircraft.empty()) {
    std::fprintf(stderr, "flight: --aircraft ID is required (see --list)\n");
    return kFailed;
  }
  ProbeInputs in;
  if (!parseStick(args.stick, in.stick)) {
    std::fprintf(stderr, "flight: --stick wants P,Y,R, each -1..1, got \"%s\"\n", args.stick.c_str());
    return kFailed;
  }
  in.throttle = args.throttle;
  in.flap = args.flap;
  in.gear = args.gear < 0 ? args.onGround : args.gear == 1;
  in.trim = trimMode(args.trim);
  probe->setInputs(in);
  const ProbeStart start{.alt = args.alt, .speed = args.speed, .heading = args.heading, .onGround = args.onGround};
  if (!probe->start(args.aircraft, start)) {
    std::fprintf(stderr, "flight: \"%s\" is not a flyable aircraft (see --list)\n", args.aircraft.c_str());
    return kFailed;
  }
  Summary summary;
  FlightSample s;
  if (!recordFlight(*probe, args.seconds, args.csv,
                    "t,x,y,z,vx,vy,vz,speed,ias,mach,gx,gy,gz,aoa,engine,throttle,flap,gear,state\n", summary, s,
                    writeCsvRow))
    return kFailed;
  if (args.json || opts.json)
    printJson(args, summary, s);
  else
    printText(args, summary, s);
  return 0;
}

// --body flies a body of the simple flight model with the same start and input options.
int runBody(const SimOptions& opts, const BodyFlightArgs& body, const FlightArgs& a) {
  BodyFlightCommon common;
  common.alt = a.alt;
  common.speed = a.speed;
  common.heading = a.heading;
  common.throttle = a.throttle;
  common.stick = a.stick;
  common.trim = a.trim != "none";
  common.seconds = a.seconds;
  common.csv = a.csv;
  common.json = a.json || opts.json;
  return runBodyFlight(opts, body, common);
}

void addFlight(CLI::App& app, SimOptions& options, std::function<int()>& runSlot) {
  static FlightArgs args;
  static BodyFlightArgs body;
  SimOptions* opts = &options;
  std::function<int()>* run = &runSlot;
  CLI::App* cmd = app.add_subcommand("flight", "Fly one aircraft open-loop over the flat test field with its inputs held");
  cmd->add_flag("--list", args.list, "Print the flyable aircraft template ids");
  cmd->add_option("--aircraft", args.aircraft, "Aircraft template id");
  cmd->add_option("--alt", args.alt, "Start altitude, m (air start)")->check(finiteIn(-FLT_MAX, FLT_MAX));
  cmd->add_option("--speed", args.speed, "Start speed, m/s (air start)")->check(finiteIn(0, FLT_MAX));
  cmd->add_option("--heading", args.heading, "Start heading, deg (air start)")->check(finiteIn(-FLT_MAX, FLT_MAX));
  cmd->add_flag("--on-ground", args.onGround, "Start standing on the runway");
  cmd->add_option("--throttle", args.throttle, "Throttle 0..1")->check(finiteIn(0, 1));
  cmd->add_option("--flap", args.flap, "Flaps 0..1")->check(finiteIn(0, 1));
  cmd->add_option("--gear", args.gear, "Gear 0 up, 1 down (default: down on the ground)")->check(CLI::IsMember({0, 1}));
  cmd->add_option("--stick", args.stick, "Stick P,Y,R each -1..1 (pitch up, yaw left, roll right)");
  cmd->add_option("--trim", args.trim, "none, pitch or full")->check(CLI::IsMember({"none", "pitch", "full"}));
  cmd->add_option("--seconds", args.seconds, "Seconds to fly, at most 86400")
      ->check(finiteIn(0, kMaxFlightSeconds, true));
  cmd->add_option("--csv", args.csv, "Write one row per fixed step to FILE");
  cmd->add_flag("--json", args.json, "Print the summary as JSON");
  addBodyFlightOptions(*cmd, body);
  cmd->callback([run, opts] {
    *run = [opts] { return body.body.empty() ? runFlight(*opts, args) : runBody(*opts, body, args); };
  });
}

const SimCommandRegistrar registrar{{addFlight}};

}  // namespace
