// afterburn-sim battle: the battle scene headless from the settings a battle mode writes, run to
// the mission's end or for a number of seconds, with its report.
#include <cstdio>
#include <fstream>
#include <string>

#include "apps/afterburn-sim/battle_report.hpp"
#include "apps/afterburn-sim/sim_command.hpp"
#include "engine/core/engine.hpp"
#include "engine/storage/store.hpp"
#include "game/battle/battle_run.hpp"
#include "game/battle/info_bar.hpp"
#include "game/core/fpp.hpp"
#include "game/core/settings_keys.hpp"

namespace {

constexpr int kFailed = 1;
constexpr double kSampleEvery = 10;      // s between team-value samples
constexpr double kDefaultLimit = 3600;   // s: a battle that has not ended by then stops

struct BattleArgs {
  std::string mode = "full";
  int bots = 0;
  int pilots = -1;
  int spawnDis = -1;
  int spawnAlt = -1;
  int lives = -1;
  std::string team;
  std::string player = "straight";
  double seconds = 0;
  int64_t seed = -1;
  bool json = false;
  std::string events;
  bool dataDirGiven = false;
};

battle::BattleRunOptions runOptions(const SimOptions& opts, const BattleArgs& a) {
  battle::BattleRunOptions o;
  o.choice.mode = *battle::battleModeFromName(a.mode);
  o.choice.botCount = a.bots;
  if (a.pilots >= 0) o.choice.pilots = a.pilots;
  if (a.spawnDis >= 0) o.choice.spawnDis = a.spawnDis;
  if (a.spawnAlt >= 0) o.choice.spawnAlt = a.spawnAlt;
  if (a.lives >= 0) o.choice.lives = a.lives;
  if (a.team == "ChaGuan") o.choice.playerTeam = QenPSP::Fpp::TeamToInt(QenPSP::Team::ChaGuan);
  if (a.team == "DaFangKuai") o.choice.playerTeam = QenPSP::Fpp::TeamToInt(QenPSP::Team::DaFangKuai);
  o.seat = a.player == "none" ? battle::PlayerSeat::None
           : a.player == "bot" ? battle::PlayerSeat::Bot
                               : battle::PlayerSeat::Straight;
  o.seed = a.seed >= 0 ? uint64_t(a.seed) : opts.seed;
  // Settings of its own unless told where: a battle run never changes a player's data.
  if (a.dataDirGiven) o.dataDir = opts.dataDir;
  return o;
}

int runBattle(const SimOptions& opts, const BattleArgs& a) {
  if (!opts.content) {
    std::fprintf(stderr, "battle: no content loaded\n");
    return kFailed;
  }
  battle::BattleRun run(opts.content, runOptions(opts, a));
  std::string error;
  if (!run.start(&error)) {
    std::fprintf(stderr, "battle: the battle scene cannot start:\n%s", error.c_str());
    return kFailed;
  }
  const float moneyBefore = run.store().getFloat(QenPSP::keys::kMoney);
  const double limit = a.seconds > 0 ? a.seconds : kDefaultLimit;
  std::vector<TeamSample> samples{sampleTeams(run)};
  double nextSample = kSampleEvery;
  bool ended = false;
  double endTime = 0;
  while (run.inBattle() && run.elapsed() + 1e-9 < limit) {
    run.step();
    if (!run.inBattle()) break;
    if (run.elapsed() + 1e-9 >= nextSample) {
      samples.push_back(sampleTeams(run));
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
  if (samples.back().t < endTime) samples.push_back(sampleTeams(run));
  const float paid = run.store().getFloat(QenPSP::keys::kMoney) - moneyBefore;
  const BattleReport report = buildReport(run, std::move(samples), endTime, ended, paid);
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
  static BattleArgs args;
  SimOptions* opts = &options;
  std::function<int()>* run = &runSlot;
  CLI::App* cmd = app.add_subcommand("battle", "Run the battle scene headless to the mission's end and report it");
  cmd->add_option("--mode", args.mode, "full, fast, duel or custom")->check(CLI::IsMember({"full", "fast", "duel", "custom"}));
  cmd->add_option("--bots", args.bots, "Size step of full and fast battles (bot_count)")->check(CLI::NonNegativeNumber);
  cmd->add_option("--pilots", args.pilots, "Pilots in the battle, the player included")->check(CLI::NonNegativeNumber);
  cmd->add_option("--spawn-dis", args.spawnDis, "Spawn distance from the centre, m (below 1: ground start)")
      ->check(CLI::NonNegativeNumber);
  cmd->add_option("--spawn-alt", args.spawnAlt, "Spawn altitude, m (below 100: ground start)")->check(CLI::NonNegativeNumber);
  cmd->add_option("--lives", args.lives, "Lives per pilot")->check(CLI::NonNegativeNumber);
  cmd->add_option("--team", args.team, "The player's team")->check(CLI::IsMember({"ChaGuan", "DaFangKuai"}));
  cmd->add_option("--player", args.player, "Who flies the player's aircraft: none, straight or bot")
      ->check(CLI::IsMember({"none", "straight", "bot"}));
  cmd->add_option("--seconds", args.seconds, "Stop after this many seconds even if the mission goes on")
      ->check(CLI::PositiveNumber);
  cmd->add_option("--seed", args.seed, "Seed of the random generator")->check(CLI::NonNegativeNumber);
  cmd->add_flag("--json", args.json, "Print the report as one JSON object");
  cmd->add_option("--events", args.events, "Write one JSON line per spawn, launch, hit, kill and death to FILE");
  CLI::Option* dataDir = app.get_option("--data-dir");
  cmd->callback([run, opts, dataDir] {
    args.dataDirGiven = dataDir->count() > 0;
    *run = [opts] { return runBattle(*opts, args); };
  });
}

const SimCommandRegistrar registrar{{addBattle}};

}  // namespace
