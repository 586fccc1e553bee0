// afterburn-sim engage: one weapon launched at one target, and how its flight ended.
#include <cstdio>
#include <string>

#include "apps/afterburn-sim/cmd_engage_run.hpp"
#include "apps/afterburn-sim/sim_command.hpp"
#include "game/core/fpp.hpp"

namespace {

constexpr int kFailed = 1;

// The options write straight into setup. What the user leaves out keeps its unset value, an empty
// id or a negative number, until EngageRun::resolve fills it in.
struct EngageArgs {
  EngageSetup setup;
  bool list = false;
  bool json = false;
  std::string csv;
};

// The enum value is the index, so the names must stay in the enum's order and a new kind needs its
// entry at the same place. Values out of range give "?".
const char* kindName(QenPSP::MissileGuideType k) {
  static const char* names[] = {"earlyInfrared", "allAspect_Infrared", "semi_activeRadar", "semi_activeRadar_Pd",
                                "semi_activeRadar_toSea", "activeRadar", "unGuided", "TvGuide", "MCLOS",
                                "freelyFalling", "groundContorlInterception", "semi_activeRadar_Ground"};
  const int i = static_cast<int>(k);
  return i >= 0 && i < QenPSP::kMissileGuideTypeCount ? names[i] : "?";
}

// Prints the setup stored in the report, which is the resolved one, so the defaults that were
// picked show up next to the given values.
void printText(const EngageReport& r) {
  const EngageSetup& s = r.setup;
  std::printf("engage %s (%s, %s) from %s at %s\n", s.weapon.c_str(), r.weaponName.c_str(), kindName(r.kind),
              s.launcher.c_str(), s.target.c_str());
  std::printf("range %.0f m, aspect %.0f deg, alt %.0f m, target alt %.0f m, target %.0f m/s, turn %.1f g, flares %s\n",
              s.range, s.aspect, s.alt, s.targetAlt, s.targetSpeed, s.targetTurn, s.flares ? "on" : "off");
  std::printf("%-14s %s\n", "seeker lock", r.targetAccepted ? "yes" : "no");
  std::printf("%-14s %s\n", "result", r.hit ? "hit" : "miss");
  std::printf("%-14s %s\n", "end", r.end.c_str());
  std::printf("%-14s %.2f m\n", "miss distance", r.missDistance);
  std::printf("%-14s %.2f s (self-destruct %.1f s)\n", "time of flight", r.timeOfFlight, r.selfDestructTime);
  std::printf("%-14s %.1f g\n", "peak load", r.peakLoad);
  std::printf("%-14s %d\n", "lock losses", r.lockLosses);
  std::printf("%-14s %d\n", "flare decoys", r.flareDecoys);
  std::printf("%-14s %.0f\n", "damage", r.damage);
  std::printf("%-14s %.0f deg\n", "turned", r.turned);
}

// The keys mirror the text report. %.6g keeps six significant digits, so 12345.678 is written as
// 12345.7.
void printJson(const EngageReport& r) {
  const EngageSetup& s = r.setup;
  std::printf("{\n  \"weapon\": \"%s\",\n  \"model\": \"%s\",\n  \"kind\": \"%s\",\n  \"launcher\": \"%s\",\n"
              "  \"target\": \"%s\",\n",
              s.weapon.c_str(), r.weaponName.c_str(), kindName(r.kind), s.launcher.c_str(), s.target.c_str());
  std::printf("  \"range\": %.6g,\n  \"aspect\": %.6g,\n  \"alt\": %.6g,\n  \"target_alt\": %.6g,\n"
              "  \"target_speed\": %.6g,\n  \"target_turn\": %.6g,\n  \"flares\": %s,\n",
              s.range, s.aspect, s.alt, s.targetAlt, s.targetSpeed, s.targetTurn, s.flares ? "true" : "false");
  std::printf("  \"seeker_lock\": %s,\n  \"hit\": %s,\n  \"end\": \"%s\",\n  \"miss_distance\": %.6g,\n"
              "  \"time_of_flight\": %.6g,\n  \"self_destruct_time\": %.6g,\n  \"peak_load\": %.6g,\n"
              "  \"lock_losses\": %d,\n  \"flare_decoys\": %d,\n  \"damage\": %.6g,\n  \"turned\": %.6g\n}\n",
              r.targetAccepted ? "true" : "false", r.hit ? "true" : "false", r.end.c_str(), r.missDistance,
              r.timeOfFlight, r.selfDestructTime, r.peakLoad, r.lockLosses, r.flareDecoys, r.damage, r.turned);
}

// Takes the arguments by value because resolve fills in the missing ones, and the parsed originals
// stay as they were.
int runEngage(const SimOptions& opts, EngageArgs a) {
  EngageRun engage(opts.content);
  // Comes before the weapon check so that --list works on its own.
  if (a.list) {
    for (const std::string& id : engage.weaponIds()) std::printf("%s\n", id.c_str());
    return 0;
  }
  if (a.setup.weapon.empty()) {
    std::fprintf(stderr, "engage: --weapon ID is required (see --list)\n");
    return kFailed;
  }
  std::string error;
  // Must come before run, which uses ranges, heights and times as they stand and would take an
  // unset negative number literally.
  if (!engage.resolve(a.setup, error)) {
    std::fprintf(stderr, "engage: %s\n", error.c_str());
    return kFailed;
  }
  std::FILE* csv = nullptr;
  if (!a.csv.empty()) {
    // Opened before the simulation, so a path that cannot be written fails at once and not after
    // the whole flight.
    csv = std::fopen(a.csv.c_str(), "w");
    if (!csv) {
      std::fprintf(stderr, "engage: cannot write %s\n", a.csv.c_str());
      return kFailed;
    }
    // Fifteen columns: time, four vectors of three, distance and guide. The row format below has
    // to keep the same number and order.
    std::fprintf(csv, "t,mx,my,mz,mvx,mvy,mvz,tx,ty,tz,tvx,tvy,tvz,distance,guide\n");
  }
  const EngageReport r = engage.run(a.setup, [csv](const EngageStep& s) {
    // The callback is passed in either case, so without a file it is still called at each step and
    // returns here.
    if (!csv) return;
    std::fprintf(csv, "%.2f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%d\n", s.t, s.missile.x,
                 s.missile.y, s.missile.z, s.missileVelocity.x, s.missileVelocity.y, s.missileVelocity.z, s.target.x,
                 s.target.y, s.target.z, s.targetVelocity.x, s.targetVelocity.y, s.targetVelocity.z, s.distance,
                 s.guide ? 1 : 0);
  });
  if (csv) std::fclose(csv);
  if (a.json || opts.json)
    printJson(r);
  else
    printText(r);
  // A miss returns 0 as well: the exit code tells whether the shot could be simulated, not how it
  // ended.
  return 0;
}

void addEngage(CLI::App& app, SimOptions& options, std::function<int()>& runSlot) {
  // Static because the options keep references into it, through s as well, and the parser writes
  // to them after this function has returned.
  static EngageArgs args;
  SimOptions* opts = &options;
  std::function<int()>* run = &runSlot;
  EngageSetup& s = args.setup;
  CLI::App* cmd = app.add_subcommand("engage", "Launch one weapon at one target and report how its flight ended");
  cmd->add_flag("--list", args.list, "Print the shipped weapon template ids");
  cmd->add_option("--weapon", s.weapon, "Weapon template id");
  cmd->add_option("--launcher", s.launcher, "Launcher template id (default: one that carries the weapon)");
  cmd->add_option("--target", s.target, "Target template id (default: one that suits the weapon)");
  // The check refuses zero and negative input, which leaves negative values free to mean "not
  // given" in resolve. The checks on altitude, target speed and seconds serve the same end.
  cmd->add_option("--range", s.range, "Range at launch, m (default: half the lock distance)")->check(CLI::PositiveNumber);
  cmd->add_option("--aspect", s.aspect, "Target aspect, deg: 0 tail-on, 180 head-on")->check(CLI::Range(-180.0f, 180.0f));
  cmd->add_option("--alt", s.alt, "Launcher altitude, m")->check(CLI::NonNegativeNumber);
  cmd->add_option("--target-alt", s.targetAlt, "Target altitude, m")->check(CLI::NonNegativeNumber);
  cmd->add_option("--target-speed", s.targetSpeed, "Target speed, m/s")->check(CLI::NonNegativeNumber);
  cmd->add_option("--target-turn", s.targetTurn, "Target's steady level turn, g")->check(CLI::Range(0.0f, 12.0f));
  cmd->add_flag("--flares", s.flares, "The target drops a flare every half second");
  cmd->add_option("--seconds", s.seconds, "Seconds after the launch (default: the self-destruct time and 1 s)")
      ->check(CLI::PositiveNumber);
  cmd->add_option("--seed", s.seed, "Random seed");
  cmd->add_flag("--json", args.json, "Print the report as JSON");
  cmd->add_option("--csv", args.csv, "Write one row per fixed step for missile and target to FILE");
  // Parsing only stores the job in the run slot. The launch happens when the slot is called, with
  // args read at that moment.
  cmd->callback([run, opts] { *run = [opts] { return runEngage(*opts, args); }; });
}

const SimCommandRegistrar registrar{{addEngage}};

}  // namespace
