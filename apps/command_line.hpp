#pragma once
// How both programs end on their command line: --help and --version exit 0, a bad command line
// prints the error and usage on stderr and exits 2.
#include <CLI/CLI.hpp>
#include <optional>

// Parses argv; an exit code when the program should stop here, nothing when it goes on.
inline std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }
  return std::nullopt;
}
