// afterburn-sim content --check [DIR]: reads a content folder and reports what is wrong with it.
#include <cstdio>

#include "apps/afterburn-sim/sim_command.hpp"
#include "apps/afterburn-sim/sim_content.hpp"
#include "engine/app/content_startup.hpp"

namespace {

struct ContentArgs {
  bool check = false;
  std::string dir;
};

// A folder named on the command line wins over the shared one. Every problem is printed before the
// summary, and the exit code is 0 only if the content counts as ok.
int checkContent(const SimOptions& opts, const ContentArgs& args) {
  std::string dir = ab::findContentDir(!args.dir.empty() ? args.dir : opts.contentDir);
  auto content = loadSimContent(dir);
  for (const ab::ContentProblem& p : content->problems()) std::printf("%s\n", p.line().c_str());
  std::printf("%s\n", content->summary().c_str());
  return content->ok() ? 0 : ab::kContentErrorExitCode;
}

SimCommandRegistrar reg{{[](CLI::App& app, SimOptions& opts, std::function<int()>& run) {
  // Shared ownership keeps the parsed values alive after this lambda returns, because both
  // callbacks below hold a copy. opts and run are captured by reference and must outlive them.
  auto args = std::make_shared<ContentArgs>();
  CLI::App* cmd = app.add_subcommand("content", "Check a content folder (default: the shipped one)");
  cmd->add_flag("--check", args->check, "Read every file and print each problem, then a summary; exit 3 on problems");
  cmd->add_option("dir", args->dir, "Content folder to check");
  cmd->callback([&opts, &run, args, cmd] {
    opts.loadContentAtStart = false;  // this command reports bad content itself
    run = [&opts, args, cmd] {
      // Without --check the command prints its help and succeeds, reading no content.
      if (!args->check) {
        std::fputs(cmd->help().c_str(), stdout);
        return 0;
      }
      return checkContent(opts, *args);
    };
  });
}}};

}  // namespace
