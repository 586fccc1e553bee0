// afterburn-sim battle: the battle scene headless from the settings a battle mode writes, run to
// the mission's end or for a number of seconds, with its report.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "apps/afterburn-sim/battle_report.hpp"
#include "apps/battle_options.hpp"
#include "apps/afterburn-sim/sim_command.hpp"
#include "engine/core/engine.hpp"
#include "engine/content/content.hpp"
#include "engine/storage/store.hpp"
#include "game/battle/battle_run.hpp"
#include "game/battle/info_bar.hpp"
#include "game/battle/vehicle_tablet_config.hpp"
#include "game/core/fpp.hpp"
#include "game/core/settings_keys.hpp"

namespace {

constexpr int kFailed = 1;
constexpr double kSampleEvery = 10;      // s between team-value samples
constexpr double kDefaultLimit = 4 * 3600;  // s: full mode takes 60-80 min; one still going by then stops

// Adds this command's own options to the shared battle ones. dataDirGiven is not an option itself:
// the command's callback fills it once parsing is done.
struct SimBattleArgs : BattleArgs {
  bool json = false;
  std::string events;
  bool dataDirGiven = false;
  std::string aircraft;       // template id of the player's aircraft
  std::vector<std::string> botAircraft;  // template ids: every bot of each one's side flies it
};

constexpr const char* kCatalogueId = "catalogue/vehicles";

// Returns the first match, or -1 when the id is not in the list.
int indexOf(const AircraftTemplates& list, const std::string& id) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].id == id) return int(i);
  return -1;
}

// The chosen aircraft as the settings and the spawn system take them: the player's by its place
// in the player list (its side becomes the player's team), the bots' by their places in the bot list.
bool chooseAircraft(const ab::Content& content, const SimBattleArgs& a, battle::BattleRunOptions& o) {
  // Without either option the catalogue is not looked up, so its absence is no error then.
  if (a.aircraft.empty() && a.botAircraft.empty()) return true;
  const auto* tablet = content.asset<VehicleTabletConfig>(kCatalogueId);
  if (!tablet) {
    std::fprintf(stderr, "battle: no catalogue \"%s\" to choose aircraft from\n", kCatalogueId);
    return false;
  }
  if (!a.aircraft.empty()) {
    const int pick = indexOf(tablet->aircrafts, a.aircraft);
    if (pick < 0) {
      std::fprintf(stderr, "battle: --aircraft %s is not in the player list of %s\n", a.aircraft.c_str(), kCatalogueId);
      return false;
    }
    // The player list must hold the ChaGuan aircraft first, so the index alone tells the side.
    // With 12 of them, index 11 is still ChaGuan and 12 is the first DaFangKuai one.
    const bool cha = pick < int(tablet->chaguanAircrafts.size());
    o.choice.playerTeam = QenPSP::Fpp::TeamToInt(cha ? QenPSP::Team::ChaGuan : QenPSP::Team::DaFangKuai);
    // Keeps a hook that was set earlier and runs it first, so the chosen plane is the last value
    // written. Both captures are copies because the hook outlives this function.
    auto before = o.prepare;
    o.prepare = [pick, before](ab::Store& store) {
      if (before) before(store);
      store.setInt(QenPSP::keys::kSelectPlane, pick);
    };
  }
  for (const std::string& id : a.botAircraft) {
    const int pick = indexOf(tablet->aircraftsBot, id);
    if (pick < 0) {
      std::fprintf(stderr, "battle: --bot-aircraft %s is not in the bot list of %s\n", id.c_str(), kCatalogueId);
      return false;
    }
    o.botAircraft.push_back(pick);
  }
  return true;
}

battle::BattleRunOptions runOptions(const SimOptions& opts, const SimBattleArgs& a) {
  battle::BattleRunOptions o;
  o.choice = battleChoice(a);
  o.seat = playerSeat(a);
  // The option accepts no negative number, so a negative seed can only mean that none was given,
  // and the shared one applies.
  o.seed = a.seed >= 0 ? uint64_t(a.seed) : opts.seed;
  // Settings of its own unless told where: a battle run never changes a player's data.
  if (a.dataDirGiven) o.dataDir = opts.dataDir;
  return o;
}

// Returns 0 once a report is printed, also when the time limit stopped the battle before the
// mission was over. Failures go to stderr, which keeps stdout free for the report.
int runBattle(const SimOptions& opts, const SimBattleArgs& a) {
  if (!opts.content) {
    std::fprintf(stderr, "battle: no content loaded\n");
    return kFailed;
  }
  battle::BattleRunOptions options = runOptions(opts, a);
  if (!chooseAircraft(*opts.content, a, options)) return kFailed;
  battle::BattleRun run(opts.content, std::move(options));
  std::string error;
  if (!run.start(&error)) {
    std::fprintf(stderr, "battle: the battle scene cannot start:\n%s", error.c_str());
    return kFailed;
  }
  // Read after the start and before the first step, so the difference at the end is what the
  // battle itself paid.
  const float moneyBefore = run.store().getFloat(QenPSP::keys::kMoney);
  const double limit = a.seconds > 0 ? a.seconds : kDefaultLimit;
  // Sampling once before the loop also keeps the list from ever being empty, which back() further
  // down relies on.
  std::vector<TeamSample> samples{sampleTeams(run)};
  double nextSample = kSampleEvery;
  bool ended = false;
  double endTime = 0;
  // Elapsed time may be a sum of steps that lands a hair under the limit. The small margin lets
  // 9.9999999999 count as 10 and saves a surplus step.
  while (run.inBattle() && run.elapsed() + 1e-9 < limit) {
    run.step();
    // A step can end the battle itself. The loop then stops before the scoreboard is read, and
    // ended stays false.
    if (!run.inBattle()) break;
    if (run.elapsed() + 1e-9 >= nextSample) {
      samples.push_back(sampleTeams(run));
      // Moves on by the fixed period, not from the current time, so a late sample does not shift
      // the later ones: 10, 20, 30.
      nextSample += kSampleEvery;
    }
    const InfoBar* bar = run.scoreboard();
    if (bar && bar->missionEnded()) {
      ended = true;
      endTime = run.elapsed();
      break;
    }
  }
  if (!ended) endTime = run.elapsed();
  // Adds the closing values unless the last sample already has that time, as when the mission ends
  // right on a sampling step.
  if (samples.back().t < endTime) samples.push_back(sampleTeams(run));
  const float paid = run.store().getFloat(QenPSP::keys::kMoney) - moneyBefore;
  const BattleReport report = buildReport(run, std::move(samples), endTime, ended, paid);
  // Comes before the report is printed, so an events file that cannot be opened gives exit code 1
  // and nothing on stdout.
  if (!a.events.empty()) {
    std::ofstream out(a.events, std::ios::binary);
    if (!out) {
      std::fprintf(stderr, "battle: cannot write %s\n", a.events.c_str());
      return kFailed;
    }
    out << eventLines(run.record()->events());
  }
  std::fputs((a.json || opts.json ? reportJson(report) : reportText(report)).c_str(), stdout);
  return 0;
}

void addBattle(CLI::App& app, SimOptions& options, std::function<int()>& runSlot) {
  // Static because the parser writes into it and the callbacks read it after this function has
  // returned.
  static SimBattleArgs args;
  SimOptions* opts = &options;
  std::function<int()>* run = &runSlot;
  CLI::App* cmd = app.add_subcommand("battle", "Run the battle scene headless to the mission's end and report it");
  addBattleOptions(*cmd, args);
  cmd->add_option("--seed", args.seed, "Seed of the random generator")->check(CLI::NonNegativeNumber);
  cmd->add_flag("--json", args.json, "Print the report as one JSON object");
  cmd->add_option("--aircraft", args.aircraft, "The player's aircraft, a template id of the player list (sets the team)");
  cmd->add_option("--bot-aircraft", args.botAircraft,
                  "An aircraft every bot of its side flies instead of a drawn one, a template id of the bot list "
                  "(once per side)");
  cmd->add_option("--events", args.events, "Write one JSON line per spawn, launch, hit, kill and death to FILE");
  // The option belongs to the main app and must be registered there before this runs, since
  // get_option throws for an unknown name.
  CLI::Option* dataDir = app.get_option("--data-dir");
  // Runs once the arguments are parsed, when count() can tell a given folder from the default. It
  // only fills the run slot; the battle starts when that slot is called.
  cmd->callback([run, opts, dataDir] {
    args.dataDirGiven = dataDir->count() > 0;
    *run = [opts] { return runBattle(*opts, args); };
  });
}

const SimCommandRegistrar registrar{{addBattle}};

}  // namespace
