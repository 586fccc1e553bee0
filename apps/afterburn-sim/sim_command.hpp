#pragma once
// Each subcommand of afterburn-sim lives in its own file and registers itself here.
#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ab {
class Content;
}

struct SimOptions {
  std::string dataDir;   // resolved before any command runs
  std::string contentDir;
  uint64_t seed = 1;
  bool json = false;
  // Read once at start; bad content ends the program with exit code 3 before any command runs.
  bool loadContentAtStart = true;
  std::shared_ptr<ab::Content> content;
};

// A command adds its subcommand to `app` and sets `run` to what it does; run returns the exit code.
struct SimCommand {
  std::function<void(CLI::App& app, SimOptions& opts, std::function<int()>& run)> add;
};

std::vector<SimCommand>& simCommands();

struct SimCommandRegistrar {
  explicit SimCommandRegistrar(SimCommand c) { simCommands().push_back(std::move(c)); }
};
