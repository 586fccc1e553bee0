// afterburn-sim roster: every aircraft of the catalogue's player list with its authored figures
// and the figures the flight probe measures, as one Markdown table or as JSON.
#include <cstdio>
#include <memory>
#include <string>

#include "apps/afterburn-sim/sim_command.hpp"
#include "engine/content/content.hpp"
#include "game/battle/roster.hpp"
#include "game/battle/vehicle_tablet_config.hpp"
#include "game/core/fpp.hpp"
#include "game/flight/flight_figures.hpp"

namespace {

// Builds a table of the catalogue's player aircraft that sets authored figures beside measured
// ones. runRoster walks the list in order, reads each template's authored values, has
// measureFlightFigures fly it on one shared probe, and collects the rows. Printing starts only
// when all rows are done, so an entry that is no aircraft ends the command with an error and no
// partial table. Markdown converts speeds to km/h, while JSON keeps them as stored.
constexpr int kFailed = 1;
constexpr const char* kCatalogueId = "catalogue/vehicles";
// For example, 250 m/s prints as 900 km/h.
constexpr float kMsToKmh = 3.6f;
constexpr float kGravity = 9.8f;  // as the hangar divides thrust by it

struct RosterArgs {
  std::string aircraft;  // only this one
  bool json = false;
};

// The vehicle number is the index in the catalogue list, also under --aircraft, so an aircraft
// keeps its number when it is shown alone.
struct Row {
  int vehicle = 0;
  RosterAircraft a;
  FlightFigures f;
};

// Any team other than ChaGuan is shown as DaFangKuai.
std::string side(QenPSP::Team t) { return t == QenPSP::Team::ChaGuan ? "ChaGuan" : "DaFangKuai"; }

// Three printf calls make up one table row, with 10, 3 and 3 cells. Together they must match the
// 16 columns of the header and of the separator line.
void printMarkdown(const std::vector<Row>& rows) {
  std::printf(
      "| no. | aircraft | side | class | rank | price | hp | mass kg | thrust/weight | wing load kg/m² "
      "| top speed 200 m km/h (hangar) | top speed 12 km km/h, Mach (hangar) | lift-off m, s "
      "| sustained turn 1 km °/s at km/h, g | instantaneous turn °/s, g (hangar pitch rate) | roll °/s (hangar) |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  for (const Row& r : rows) {
    const RosterAircraft& a = r.a;
    const FlightFigures& f = r.f;
    // Thrust 98000 and mass 10000 give 98000 / 9.8 / 10000 = 1.00. Wing load is cut to a whole
    // number: 10000 over an area of 30 prints 333. A mass or wing area of zero prints 0 instead of
    // dividing by it.
    std::printf("| %d | %s (%s, `%s`) | %s | %s | %g | %g | %g | %g | %.2f | %d ", r.vehicle, a.name.c_str(),
                a.shortModel.c_str(), a.id.c_str(), side(a.team).c_str(),
                QenPSP::Fpp::GetVehicleTypeName(a.type).c_str(), a.battleRank, a.price, a.hp, a.mass,
                a.mass > 0 ? a.thrust / kGravity / a.mass : 0.0f, a.wingArea.x > 0 ? int(a.mass / a.wingArea.x) : 0);
    // An asterisk marks a top speed whose measurement did not settle. The figure in brackets is
    // the authored one: x goes with the low altitude, y with the high one.
    std::printf("| %.0f%s (%.0f) | %.0f, M%.2f%s (%.0f) | %.0f, %.0f ", f.seaLevel.speed * kMsToKmh,
                f.seaLevel.settled ? "" : "*", a.topSpeed.x * kMsToKmh, f.high.speed * kMsToKmh, f.high.mach,
                f.high.settled ? "" : "*", a.topSpeed.y * kMsToKmh, f.liftOff.distance, f.liftOff.seconds);
    std::printf("| %.1f at %.0f, %.1f | %.1f, %.1f (%g) | %.0f (%g) |\n", f.sustained.rate, f.sustained.speed * kMsToKmh,
                f.sustained.load, f.instantaneous.rate, f.instantaneous.load, a.rotateSpeed.x, f.rollRate,
                a.rotateSpeed.z);
  }
}

// Speeds are written without the km/h conversion, and the settled flags are booleans where the
// Markdown table has an asterisk.
void printJson(const std::vector<Row>& rows) {
  std::printf("[\n");
  for (size_t i = 0; i < rows.size(); ++i) {
    const RosterAircraft& a = rows[i].a;
    const FlightFigures& f = rows[i].f;
    std::printf("  {\"vehicle\": %d, \"id\": \"%s\", \"team\": \"%s\", \"rank\": %g, \"price\": %g, \"hp\": %g, "
                "\"mass\": %g, \"thrust\": %g,\n",
                rows[i].vehicle, a.id.c_str(), side(a.team).c_str(), a.battleRank, a.price, a.hp, a.mass, a.thrust);
    std::printf("   \"authoredTopSpeed\": [%g, %g], \"authoredRotateSpeed\": [%g, %g, %g],\n", a.topSpeed.x,
                a.topSpeed.y, a.rotateSpeed.x, a.rotateSpeed.y, a.rotateSpeed.z);
    std::printf("   \"topSpeedSeaLevel\": %.2f, \"topSpeedSeaLevelSettled\": %s, \"topSpeed12km\": %.2f, "
                "\"mach12km\": %.4f, \"topSpeed12kmSettled\": %s,\n",
                f.seaLevel.speed, f.seaLevel.settled ? "true" : "false", f.high.speed, f.high.mach,
                f.high.settled ? "true" : "false");
    std::printf("   \"liftOffDistance\": %.1f, \"liftOffSeconds\": %.2f, \"sustainedTurn\": %.2f, "
                "\"sustainedTurnSpeed\": %.1f, \"sustainedTurnLoad\": %.2f,\n",
                f.liftOff.distance, f.liftOff.seconds, f.sustained.rate, f.sustained.speed, f.sustained.load);
    // The comma depends on the position, so the last row, or a single one, gets none and the array
    // stays valid.
    std::printf("   \"instantaneousTurn\": %.2f, \"instantaneousTurnSpeed\": %.1f, \"instantaneousTurnLoad\": %.2f, "
                "\"rollRate\": %.1f}%s\n",
                f.instantaneous.rate, f.instantaneous.speed, f.instantaneous.load, f.rollRate,
                i + 1 < rows.size() ? "," : "");
  }
  std::printf("]\n");
}

// Checks the content, the catalogue and the ability to fly before building the probe, so each
// failure gets its own message.
int runRoster(const SimOptions& opts, const RosterArgs& args) {
  if (!opts.content) {
    std::fprintf(stderr, "roster: no content loaded\n");
    return kFailed;
  }
  const auto* tablet = opts.content->asset<VehicleTabletConfig>(kCatalogueId);
  if (!tablet) {
    std::fprintf(stderr, "roster: the content has no %s\n", kCatalogueId);
    return kFailed;
  }
  if (std::string problems = FlightProbe::flightProblems(*opts.content); !problems.empty()) {
    std::fprintf(stderr, "roster: content in %s cannot fly:\n%s", opts.contentDir.c_str(), problems.c_str());
    return kFailed;
  }
  // Shared by all measurements below instead of being built anew for each aircraft.
  FlightProbe probe(opts.content);
  std::vector<Row> rows;
  for (size_t i = 0; i < tablet->aircrafts.size(); ++i) {
    const ab::TemplateRef& ref = tablet->aircrafts[i];
    // The filter runs before the template is looked at, so a broken entry elsewhere in the list
    // does not stop a request for one aircraft.
    if (!args.aircraft.empty() && ref.id != args.aircraft) continue;
    // A reference that leads to no template and a template that is no aircraft both end up empty
    // here and share the error below.
    std::optional<RosterAircraft> a = ref.get() ? readRosterAircraft(*ref.get()) : std::nullopt;
    if (!a) {
      std::fprintf(stderr, "roster: vehicle %zu, \"%s\", is no aircraft\n", i, ref.id.c_str());
      return kFailed;
    }
    rows.push_back({int(i), std::move(*a), measureFlightFigures(probe, ref.id)});
  }
  // An --aircraft id that matched no entry shows up here, since the loop merely skips the others.
  if (rows.empty()) {
    std::fprintf(stderr, "roster: \"%s\" is not in the player list\n", args.aircraft.c_str());
    return kFailed;
  }
  if (args.json || opts.json)
    printJson(rows);
  else
    printMarkdown(rows);
  return 0;
}

const SimCommandRegistrar registrar{{[](CLI::App& app, SimOptions& opts, std::function<int()>& run) {
  // Shared ownership keeps the arguments alive after this lambda returns: the options write into
  // them during parsing, and the stored command reads them later.
  auto args = std::make_shared<RosterArgs>();
  CLI::App* cmd = app.add_subcommand("roster", "Measure every aircraft of the catalogue's player list on the flight probe");
  cmd->add_option("--aircraft", args->aircraft, "Only this aircraft template id");
  cmd->add_flag("--json", args->json, "Print JSON instead of a Markdown table");
  // The options and the run slot are held by reference, so both must outlive parsing and the run.
  cmd->callback([&opts, &run, args] { run = [&opts, args] { return runRoster(opts, *args); }; });
}}};

}  // namespace
