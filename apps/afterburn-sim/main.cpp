// afterburn-sim: the game's scenes without a window, stepped as fast as the CPU allows.
#include <cstdio>

#include "apps/command_line.hpp"
#include "apps/afterburn-sim/sim_command.hpp"
#include "apps/afterburn-sim/sim_content.hpp"
#include "engine/app/content_startup.hpp"
#include "engine/app/data_dir.hpp"
#include "engine/core/log.hpp"

// The registrars in the command files run during static initialisation, whose order between files
// is not fixed. A static inside the function is built on the first call, so the list exists
// whichever registrar comes first.
std::vector<SimCommand>& simCommands() {
  static std::vector<SimCommand> commands;
  return commands;
}

int main(int argc, char** argv) {
  CLI::App app{"afterburn-sim: headless battles, flight probes, content checks and settings"};
  app.set_version_flag("--version", std::string("afterburn-sim ") + AFTERBURN_VERSION);
  app.require_subcommand(0, 1);
  // A bad command line gets the usage on stderr, not just the complaint.
  app.failure_message(CLI::FailureMessage::help);
  SimOptions opts;
  app.add_option("--data-dir", opts.dataDir, "Where settings and logs live");
  app.add_option("--seed", opts.seed, "Seed of the random generator");
  app.add_option("--content", opts.contentDir, "Content folder to load");

  std::function<int()> run;
  // All commands share the one run slot. Parsing fills it through the callback of the chosen
  // subcommand, and it stays empty when none was given.
  for (auto& c : simCommands()) c.add(app, opts, run);

  if (std::optional<int> stop = parseCommandLine(app, argc, argv)) return *stop;
  if (!run) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  }
  ab::log::setStderrLevel(ab::log::Level::Warn);
  // The log folder is worked out from the option as typed, so this has to come before the next
  // line overwrites it.
  ab::log::openFile(ab::resolveLogDir(opts.dataDir), "afterburn-sim");
  opts.dataDir = ab::resolveDataDir(opts.dataDir);
  if (opts.loadContentAtStart && !loadStartupContent(opts)) return ab::kContentErrorExitCode;
  return run();
}
