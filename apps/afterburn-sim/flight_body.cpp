/*
 * Flies one body for a set time and reports the extremes and final values of its flight as text or
 * JSON. runBodyFlight checks the content, sets the inputs on an EfmProbe and starts it, then
 * recordFlight steps the probe, feeding each new sample to a Summary and, if asked, to a CSV row.
 * The printers run only after the whole recording has succeeded, so a failed run leaves no summary
 * on stdout.
 */
#include "apps/afterburn-sim/flight_body.hpp"

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

#include "apps/afterburn-sim/flight_recording.hpp"
#include "engine/content/json_text.hpp"
#include "engine/core/engine.hpp"
#include "game/flight/efm_probe.hpp"

namespace {

constexpr int kFailed = 1;

// recordFlight calls add after each step, so the sample at the start, before any step, is not part
// of the extremes.
struct Summary {
  Range speed, mach, alt, load, attack, side;
  void add(const BodySample& s) {
    speed.add(s.speed);
    mach.add(s.mach);
    alt.add(s.position.y);
    // The z part is left out: a load of 3 in x and 4 in y counts as 5 g, whatever z is.
    load.add(std::hypot(s.load.x, s.load.y));  // across the body: what the airframe pulls
    attack.add(s.attack);
    side.add(s.side);
  }
};

// The 17 values must stay in the order of the header string that runBodyFlight passes to
// recordFlight. A column added here needs its name there.
void writeCsvRow(std::FILE* f, const BodySample& s) {
  std::fprintf(f, "%.2f,%.3f,%.3f,%.3f,%.4f,%.4f,%.4f,%.4f,%.5f,%.4f,%.4f,%.5f,%.5f,%.5f,%.4f,%.4f,%.4f\n", s.t,
               s.position.x, s.position.y, s.position.z, s.velocity.x, s.velocity.y, s.velocity.z, s.speed, s.mach,
               s.attack, s.side, s.load.x, s.load.y, s.load.z, s.rate.x, s.rate.y, s.rate.z);
}

void printText(const BodyFlightArgs& a, const Summary& m, const BodySample& last) {
  std::printf("body         %s\n", a.body.c_str());
  std::printf("seconds      %.2f\n", last.t);
  printTableHeader();
  // Each format is 10 wide to line up with the header's columns. Only the decimals differ by
  // quantity.
  printTableRow("speed m/s", m.speed, "%10.1f");
  printTableRow("mach", m.mach, "%10.3f");
  printTableRow("alt m", m.alt, "%10.1f");
  printTableRow("load g", m.load, "%10.2f");
  printTableRow("aoa deg", m.attack, "%10.2f");
  printTableRow("side deg", m.side, "%10.2f");
}

void printJson(const BodyFlightArgs& a, const Summary& m, const BodySample& last) {
  std::printf("{\n  \"body\": %s,\n  \"seconds\": %s,\n", ab::jsonQuoted(a.body).c_str(), jsonNumber(last.t, "%.2f").c_str());
  printJsonRange("speed", m.speed, true);
  printJsonRange("mach", m.mach, true);
  printJsonRange("altitude", m.alt, true);
  printJsonRange("loadFactor", m.load, true);
  printJsonRange("angleOfAttack", m.attack, true);
  // The last member passes false because a comma before the closing brace is not valid JSON. A
  // member added after it has to take that role.
  printJsonRange("sideAngle", m.side, false);
  std::printf("}\n");
}

}  // namespace

void addBodyFlightOptions(CLI::App& flight, BodyFlightArgs& args) {
  flight.add_option("--body", args.body, "Fly a body under the simple flight model instead (template id); --trim none turns its trim off");
  // A negative number cannot be typed, which leaves the default of -1 free to mean that no thrust
  // was given. Zero is accepted and means no thrust.
  flight.add_option("--thrust", args.thrust, "Motor thrust of the body, N (default: the template's)")->check(CLI::NonNegativeNumber);
}

int runBodyFlight(const SimOptions& opts, const BodyFlightArgs& args, const BodyFlightCommon& common) {
  // The content was read and checked at start; what is left is whether it has what flying needs.
  if (!opts.content) {
    std::fprintf(stderr, "flight: no content loaded\n");
    return kFailed;
  }
  if (std::string problems = EfmProbe::bodyProblems(*opts.content); !problems.empty()) {
    std::fprintf(stderr, "flight: content in %s cannot fly:\n%s", opts.contentDir.c_str(), problems.c_str());
    return kFailed;
  }
  auto probe = std::make_unique<EfmProbe>(opts.content);
  BodyInputs in;
  if (!parseStick(common.stick, in.stick)) {
    std::fprintf(stderr, "flight: --stick wants P,Y,R, each -1..1, got \"%s\"\n", common.stick.c_str());
    return kFailed;
  }
  in.throttle = common.throttle;
  in.trim = common.trim;
  in.thrust = args.thrust;
  // The inputs go in before start so that they are in place for the first step.
  probe->setInputs(in);
  // A refused start is reported as an unknown body, with the ids that would work listed one per
  // line.
  if (!probe->start(args.body, {common.alt, common.speed, common.heading})) {
    std::fprintf(stderr, "flight: \"%s\" is not a body under the simple flight model; these are:\n", args.body.c_str());
    for (const std::string& id : probe->bodyIds()) std::fprintf(stderr, "  %s\n", id.c_str());
    return kFailed;
  }
  Summary summary;
  BodySample s;
  // False means the CSV could not be opened or closed, and recordFlight has already said so. No
  // end condition is passed, so the flight runs its full number of steps, and s ends up holding
  // the last sample.
  if (!recordFlight(*probe, common.seconds, common.csv, "t,x,y,z,vx,vy,vz,speed,mach,aoa,side,gx,gy,gz,wx,wy,wz\n",
                    summary, s, writeCsvRow))
    return kFailed;
  if (common.json || opts.json)
    printJson(args, summary, s);
  else
    printText(args, summary, s);
  return 0;
}
