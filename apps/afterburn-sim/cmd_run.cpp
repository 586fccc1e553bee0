// afterburn-sim run SCENARIO.json [--seconds S] [--json]: plays a scripted situation headless.
#include <cstdio>

#include "apps/afterburn-sim/sim_command.hpp"
#include "apps/afterburn-sim/sim_content.hpp"
#include "apps/command_line.hpp"
#include "engine/app/content_startup.hpp"
#include "engine/app/scenario_runner.hpp"

namespace {

// A scenario whose expectations are not met.
constexpr int kExpectationFailed = 1;

struct RunArgs {
  std::string file;
  // Negative means not given, and the scenario's own length applies; 0 counts as given.
  double seconds = -1;
  bool json = false;
};

// Exits with the content error code when the scenario does not load or its run reports problems,
// with kExpectationFailed when it ran but missed an expectation, and with 0 otherwise.
int runScenarioCommand(const SimOptions& opts, const RunArgs& args, bool seedGiven) {
  const ab::Content& content = *opts.content;
  ab::ContentProblems problems;
  ab::Scenario scenario = ab::loadScenarioFile(content, args.file, problems);
  // Stops before the run, so no report is printed for a scenario that did not load properly.
  if (!problems.empty()) {
    for (auto& p : problems) std::fprintf(stderr, "%s\n", p.line().c_str());
    return ab::kContentErrorExitCode;
  }
  ab::ScenarioRunOptions o;
  if (args.seconds >= 0) o.seconds = args.seconds;
  // The options hold a seed either way, so the flag is needed to keep an unasked one from
  // replacing the run's own.
  if (seedGiven) o.seed = opts.seed;
  o.bindServices = simServiceBinder();
  ab::ScenarioReport report = ab::runScenario(content, scenario, o);
  // Printed before the problems are checked: the report goes to stdout even when the command then
  // fails, and messages stay on stderr.
  std::fputs((args.json || opts.json ? report.toJson() + "\n" : report.toText()).c_str(), stdout);
  if (!report.problems.empty()) {
    for (auto& p : report.problems) std::fprintf(stderr, "%s\n", p.line().c_str());
    return ab::kContentErrorExitCode;
  }
  auto failures = ab::checkExpectations(scenario, report);
  for (auto& f : failures) std::fprintf(stderr, "%s\n", f.c_str());
  return failures.empty() ? 0 : kExpectationFailed;
}

SimCommandRegistrar reg{{[](CLI::App& app, SimOptions& opts, std::function<int()>& run) {
  auto args = std::make_shared<RunArgs>();
  CLI::App* cmd = app.add_subcommand("run", "Play a scenario file headless and print its report");
  cmd->add_option("scenario", args->file, "Scenario file (JSON)")->required();
  cmd->add_option("--seconds", args->seconds, "Scene seconds to play instead of the scenario's own, at most 86400")
      ->check(finiteIn(0, ab::kMaxScenarioSeconds));
  cmd->add_flag("--json", args->json, "Print the report as JSON");
  cmd->callback([&opts, &run, args, &app] {
    // Counted inside the callback because the answer exists only after parsing. The seed is an
    // option of the main app, not of this subcommand.
    bool seedGiven = app.count("--seed") > 0;
    run = [&opts, args, seedGiven] { return runScenarioCommand(opts, *args, seedGiven); };
  });
}}};

}  // namespace
