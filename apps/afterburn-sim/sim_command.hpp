#pragma once
// Each subcommand of afterburn-sim lives in its own file and registers itself here.
#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

struct SimOptions {
  std::string dataDir;   // resolved before any command runs
  std::string contentDir;
  uint64_t seed = 1;
  bool json = false;
};

// A command adds its subcommand to `app` and sets `run` to what it does; run returns the exit code.
struct SimCommand {
  std::function<void(CLI::App& app, SimOptions& opts, std::function<int()>& run)> add;
};

std::vector<SimCommand>& simCommands();

struct SimCommandRegistrar {
  explicit SimCommandRegistrar(SimCommand c) { simCommands().push_back(std::move(c)); }
};
