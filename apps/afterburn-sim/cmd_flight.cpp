// afterburn-sim flight: one aircraft flown open-loop over the flat test field with its inputs held.
#include <cmath>
#include <cstdio>
#include <functional>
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
#include "game/pilot/aim_probe.hpp"
#include "game/pilot/bot_controls.hpp"

namespace {

// Flies one aircraft on the flight probe with its inputs held, folds the samples into a summary
// and prints that as text or JSON. runFlight checks the content and the arguments, sets the inputs
// before the start, then hands the probe, the row writer and a FlightEnd to recordFlight;
// FlightEnd can stop the flight early. Under --aim an AimedFlight takes the probe's place, so each
// sample also carries the aim angle. With a body option set, the shared options go to
// runBodyFlight instead.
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
  // Stays text until runFlight parses it, so a bad value is reported there with the wanted form.
  std::string stick = "0,0,0";
  std::string trim = "pitch";
  float seconds = 60;
  std::string csv;
  bool json = false;
  std::string aim;  // "X,Y,Z": fly the controller's player path toward this world point
  bool fire = false;
};

// "X,Y,Z", any finite numbers.
bool parsePoint(const std::string& text, ab::Vec3& out) {
  // Extraction skips blanks, so "1, 2, 3" passes too; "1,2" fails because the second comma and the
  // third number are missing.
  std::istringstream in(text);
  char c1 = 0, c2 = 0;
  if (!(in >> out.x >> c1 >> out.y >> c2 >> out.z) || c1 != ',' || c2 != ',') return false;
  in >> std::ws;
  // Trailing blanks were skipped above, so "1,2,3 " is at its end here while "1,2,3x" is not and
  // is refused.
  return in.eof() && std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
}

// A flight under the aircraft's controller: each sample also carries the nose's angle to the aim.
struct AimedSample : FlightSample {
  float aim = 0;  // deg
};

// Offers the same engine, step and sample calls as the probe, so recordFlight can drive either
// one. It holds references only: the probe and the AimProbe must outlive it. A step moves just the
// probe, because runFlight has already given the aim its point and mode.
struct AimedFlight {
  FlightProbe& probe;
  AimProbe& aim;
  ab::Engine& engine() { return probe.engine(); }
  void step() { probe.step(); }
  AimedSample sample() const {
    AimedSample s;
    // Assigns only the base part of the sample; the aim angle is added on the next line.
    static_cast<FlightSample&>(s) = probe.sample();
    s.aim = aim.noseAngle();
    return s;
  }
};

// Stays hidden unless --fire was given and a controller is still there after the flight; the zeros
// are then not printed.
struct Rounds {
  bool shown = false;
  int fired = 0;
  int left = 0;
};

// Collects the range of each quantity over the flight. The overload follows the sample type, so
// aim stays empty on a flight without --aim, and the printers leave its row out by looking at
// aimed.
struct Summary {
  Range speed, ias, mach, alt, load, aoa, engine, aim;
  bool aimed = false;
  void add(const AimedSample& s) {
    // The cast selects the FlightSample overload. Without it the call would pick this same
    // function again and recurse without end.
    add(static_cast<const FlightSample&>(s));
    aim.add(s.aim);
  }
  void add(const FlightSample& s) {
    speed.add(s.speed);
    ias.add(s.ias);
    mach.add(s.mach);
    alt.add(s.position.y);
    // Load is the y component of the g-force alone; the CSV rows carry all three.
    load.add(s.gForce.y);
    aoa.add(s.aoa);
    engine.add(s.engine);
  }
};

// Why a flight stopped before its seconds were up: the aircraft was destroyed (a crash), or a
// value went NaN or infinite, which is a fault of the flight model.
struct FlightEnd {
  bool destroyed = false;
  const char* nonFinite = nullptr;  // the first quantity that went non-finite
  float at = 0;                     // s

  // Returns true when the flight has to stop. recordFlight gets this object through std::ref, so
  // the fields set here are the ones runFlight reads afterwards; a plain copy would lose them.
  bool operator()(const FlightSample& s) {
    // The order decides which name is reported when several values go bad in one sample: if both x
    // and speed are NaN, the report says "x".
    const std::pair<const char*, float> values[] = {
        {"x", s.position.x}, {"y", s.position.y}, {"z", s.position.z}, {"vx", s.velocity.x}, {"vy", s.velocity.y},
        {"vz", s.velocity.z}, {"speed", s.speed}, {"ias", s.ias}, {"mach", s.mach}, {"gx", s.gForce.x},
        {"gy", s.gForce.y}, {"gz", s.gForce.z}, {"aoa", s.aoa}, {"engine", s.engine}};
    // Finiteness is tested before the state, so a sample that is both destroyed and non-finite
    // counts as non-finite and makes the command fail.
    for (auto [name, v] : values)
      if (!std::isfinite(v)) {
        nonFinite = name;
        at = s.t;
        return true;
      }
    if (s.state == NFM::FlightModelState::Destory) {
      destroyed = true;
      at = s.t;
      return true;
    }
    return false;
  }
};

// "pitch" takes the last return, as would an unknown name; the option check in addFlight lets only
// the three names through.
NFM::TrimMode trimMode(const std::string& name) {
  if (name == "none") return NFM::TrimMode::nonTrim;
  if (name == "full") return NFM::TrimMode::fullTrim;
  return NFM::TrimMode::onlyPitchTrim;
}

// Writes 19 columns in the order of the header string that runFlight passes along with this
// function. A column added or moved here needs the same change in that header.
void writeCsvRow(std::FILE* f, const FlightSample& s) {
  std::fprintf(f, "%.2f,%.3f,%.3f,%.3f,%.4f,%.4f,%.4f,%.4f,%.4f,%.5f,%.5f,%.5f,%.5f,%.4f,%.5f,%.3f,%.3f,%.3f,%s\n", s.t,
               s.position.x, s.position.y, s.position.z, s.velocity.x, s.velocity.y, s.velocity.z, s.speed, s.ias, s.mach,
               s.gForce.x, s.gForce.y, s.gForce.z, s.aoa, s.engine, s.throttle, s.flap, s.gear, flightStateName(s.state));
}

// Same columns as writeCsvRow with the aim angle appended as the twentieth, so a reader of the
// plain CSV finds the first 19 in the same places.
void writeAimedCsvRow(std::FILE* f, const AimedSample& s) {
  std::fprintf(f, "%.2f,%.3f,%.3f,%.3f,%.4f,%.4f,%.4f,%.4f,%.4f,%.5f,%.5f,%.5f,%.5f,%.4f,%.5f,%.3f,%.3f,%.3f,%s,%.3f\n", s.t,
               s.position.x, s.position.y, s.position.z, s.velocity.x, s.velocity.y, s.velocity.z, s.speed, s.ias, s.mach,
               s.gForce.x, s.gForce.y, s.gForce.z, s.aoa, s.engine, s.throttle, s.flap, s.gear, flightStateName(s.state),
               s.aim);
}

void printText(const FlightArgs& a, const Summary& m, const FlightSample& last, const Rounds& rounds,
               const FlightEnd& end) {
  std::printf("aircraft     %s\n", a.aircraft.c_str());
  // An early end reports the time FlightEnd noted, a full flight the time of its last sample.
  std::printf("seconds      %.2f\n", end.destroyed || end.nonFinite ? end.at : last.t);
  // A destroyed flight takes its state from FlightEnd, so the line is right whatever the last
  // sample holds.
  std::printf("state        %s\n", flightStateName(end.destroyed ? NFM::FlightModelState::Destory : last.state));
  if (end.destroyed) std::printf("destroyed    at %.2f s\n", end.at);
  if (end.nonFinite) std::printf("non-finite   %s at %.2f s\n", end.nonFinite, end.at);
  printTableHeader();
  printTableRow("speed m/s", m.speed, "%10.1f");
  printTableRow("ias m/s", m.ias, "%10.1f");
  printTableRow("mach", m.mach, "%10.3f");
  printTableRow("alt m", m.alt, "%10.1f");
  printTableRow("load g", m.load, "%10.2f");
  printTableRow("aoa deg", m.aoa, "%10.2f");
  printTableRow("engine", m.engine, "%10.3f");
  if (m.aimed) printTableRow("aim deg", m.aim, "%10.2f");
  if (rounds.shown) {
    std::printf("rounds fired %d\n", rounds.fired);
    std::printf("rounds left  %d\n", rounds.left);
  }
}

// Carries the same facts as printText. Every optional entry brings its own trailing comma, so
// leaving one out keeps the JSON valid.
void printJson(const FlightArgs& a, const Summary& m, const FlightSample& last, const Rounds& rounds,
               const FlightEnd& end) {
  std::printf("{\n  \"aircraft\": %s,\n  \"seconds\": %s,\n  \"state\": \"%s\",\n", ab::jsonQuoted(a.aircraft).c_str(),
              jsonNumber(end.destroyed || end.nonFinite ? end.at : last.t, "%.2f").c_str(),
              flightStateName(end.destroyed ? NFM::FlightModelState::Destory : last.state));
  if (end.destroyed) std::printf("  \"destroyedAt\": %s,\n", jsonNumber(end.at, "%.2f").c_str());
  if (end.nonFinite)
    std::printf("  \"nonFinite\": {\"quantity\": \"%s\", \"at\": %s},\n", end.nonFinite, jsonNumber(end.at, "%.2f").c_str());
  printJsonRange("speed", m.speed, true);
  printJsonRange("ias", m.ias, true);
  printJsonRange("mach", m.mach, true);
  printJsonRange("altitude", m.alt, true);
  printJsonRange("loadFactor", m.load, true);
  printJsonRange("angleOfAttack", m.aoa, true);
  if (m.aimed) printJsonRange("aimAngle", m.aim, true);
  if (rounds.shown) std::printf("  \"roundsFired\": %d,\n  \"roundsLeft\": %d,\n", rounds.fired, rounds.left);
  // Comes last because it is printed unconditionally: the false leaves out the comma before the
  // closing brace. A new entry belongs above this line.
  printJsonRange("engine", m.engine, false);
  std::printf("}\n");
}

// Returns 0 for a listing or a finished flight, even one that ended in a crash, and kFailed for
// unusable content, bad arguments, a failed recording or a non-finite value.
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
  // Handled before the aircraft check, so --list works without --aircraft.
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
  // With -1 the gear follows the start: down on the ground, up in the air. An explicit 0 or 1
  // wins, so --on-ground --gear 0 asks for gear up.
  in.gear = args.gear < 0 ? args.onGround : args.gear == 1;
  in.trim = trimMode(args.trim);
  ab::Vec3 aimPoint;
  const bool aimed = !args.aim.empty();
  if (aimed && !parsePoint(args.aim, aimPoint)) {
    std::fprintf(stderr, "flight: --aim wants X,Y,Z in metres, got \"%s\"\n", args.aim.c_str());
    return kFailed;
  }
  in.holdStick = !aimed;  // under --aim the controller steers
  probe->setInputs(in);
  AimProbe aim(*probe);
  // Without --aim this passes a point nobody asked for, but setPlayer(false) follows and the stick
  // is held instead.
  aim.aimAt(aimPoint);
  aim.setPlayer(aimed);
  aim.setFire(args.fire);
  const ProbeStart start{.alt = args.alt, .speed = args.speed, .heading = args.heading, .onGround = args.onGround};
  if (!probe->start(args.aircraft, start)) {
    std::fprintf(stderr, "flight: \"%s\" is not a flyable aircraft (see --list)\n", args.aircraft.c_str());
    return kFailed;
  }
  // Asked for after the start, once the aircraft has been accepted. A missing controller is an
  // error only for --aim or --fire; a plain flight goes on without one.
  const bot_controls* controller = aim.controller();
  if ((aimed || args.fire) && !controller) {
    std::fprintf(stderr, "flight: \"%s\" has no aircraft controller for --aim or --fire\n", args.aircraft.c_str());
    return kFailed;
  }
  // Read before the first step, since the rounds fired are the difference to the count after the
  // flight.
  const int roundsBefore = controller ? controller->residueBullets : 0;
  Summary summary;
  summary.aimed = aimed;
  FlightSample s;
  FlightEnd end;
  if (aimed) {
    AimedFlight flight{*probe, aim};
    AimedSample last;
    if (!recordFlight(flight, args.seconds, args.csv,
                      "t,x,y,z,vx,vy,vz,speed,ias,mach,gx,gy,gz,aoa,engine,throttle,flap,gear,state,aim\n", summary, last,
                      writeAimedCsvRow, std::ref(end)))
      return kFailed;
    // Keeps the base part only; the printers take the aim angle from the summary, not from the
    // last sample.
    s = last;
  } else if (!recordFlight(*probe, args.seconds, args.csv,
                           "t,x,y,z,vx,vy,vz,speed,ias,mach,gx,gy,gz,aoa,engine,throttle,flap,gear,state\n", summary, s,
                           writeCsvRow, std::ref(end))) {
    return kFailed;
  }
  Rounds rounds;
  // The controller is fetched again because the flight may have changed what the probe holds; if
  // it is null now, no rounds are shown. With 500 rounds before and 420 left, 80 were fired.
  if (args.fire && (controller = aim.controller())) {
    rounds.shown = true;
    rounds.left = controller->residueBullets;
    rounds.fired = roundsBefore - rounds.left;
  }
  if (args.json || opts.json)
    printJson(args, summary, s, rounds, end);
  else
    printText(args, summary, s, rounds, end);
  // Checked after printing, so the summary is still there to show how far the flight got.
  if (end.nonFinite) {
    std::fprintf(stderr, "flight: %s went non-finite at %.2f s\n", end.nonFinite, end.at);
    return kFailed;
  }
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
  // Here trim is only on or off: "pitch" and "full" both turn it on.
  common.trim = a.trim != "none";
  common.seconds = a.seconds;
  common.csv = a.csv;
  common.json = a.json || opts.json;
  return runBodyFlight(opts, body, common);
}

void addFlight(CLI::App& app, SimOptions& options, std::function<int()>& runSlot) {
  // Static because the options write into these objects and the stored command reads them after
  // addFlight has returned.
  static FlightArgs args;
  static BodyFlightArgs body;
  // The lambdas below copy these pointers. Copying the options themselves would freeze them before
  // parsing has filled them in.
  SimOptions* opts = &options;
  std::function<int()>* run = &runSlot;
  CLI::App* cmd = app.add_subcommand("flight", "Fly one aircraft open-loop over the flat test field with its inputs held");
  cmd->add_flag("--list", args.list, "Print the flyable aircraft template ids");
  cmd->add_option("--aircraft", args.aircraft, "Aircraft template id");
  // The range spans all finite floats, so only infinities and NaN are left to refuse.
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
  cmd->add_option("--aim", args.aim, "X,Y,Z: fly the controller's player path toward this world point");
  cmd->add_flag("--fire", args.fire, "Hold the gun trigger; the summary shows rounds fired and left");
  addBodyFlightOptions(*cmd, body);
  // The callback only stores the work in the run slot; the flight starts when the caller invokes
  // it. An empty body name selects the aircraft flight.
  cmd->callback([run, opts] {
    *run = [opts] { return body.body.empty() ? runFlight(*opts, args) : runBody(*opts, body, args); };
  });
}

const SimCommandRegistrar registrar{{addFlight}};

}  // namespace
