#pragma once
// How both programs end on their command line: --help and --version exit 0, a bad command line
// prints the error and usage on stderr and exits 2.
#include <CLI/CLI.hpp>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

// A finite number in [lo, hi] (with `aboveLo`, lo itself refused). CLI11's own ranges let NaN through (every comparison with it is
// false), and "1e400" or "inf" would then reach a loop count.
inline CLI::Validator finiteIn(double lo = -DBL_MAX, double hi = DBL_MAX, bool aboveLo = false) {
  auto text = [](double v) {
    char s[32];
    std::snprintf(s, sizeof s, "%g", v);
    return std::string(s);
  };
  const bool unbounded = lo == -DBL_MAX && hi == DBL_MAX;
  return CLI::Validator(
      [=](std::string& input) -> std::string {
        const char* begin = input.c_str();
        char* end = nullptr;
        const double v = std::strtod(begin, &end);
        if (end == begin || *end != '\0' || !std::isfinite(v)) return "\"" + input + "\" is not a finite number";
        if (v < lo || v > hi || (aboveLo && v == lo))
          return input + " is outside " + (aboveLo ? "(" : "[") + text(lo) + ", " + text(hi) + "]";
        return {};
      },
      unbounded ? "FINITE" : "FINITE in [" + text(lo) + " - " + text(hi) + "]");
}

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
