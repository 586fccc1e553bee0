#pragma once
// What both flight probes share: the stick option, the stepping loop that folds every sample into
// a summary and, when a path is given, writes one CSV row per fixed step, and the summary's rows.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "engine/math/vec.hpp"

// The longest flight a probe takes, s of scene time: 4.3 million steps.
inline constexpr double kMaxFlightSeconds = 86400;

// "P,Y,R", each in -1..1, the stick's range.
inline bool parseStick(const std::string& text, ab::Vec3& out) {
  std::istringstream in(text);
  char c1 = 0, c2 = 0;
  if (!(in >> out.x >> c1 >> out.y >> c2 >> out.z) || c1 != ',' || c2 != ',') return false;
  in >> std::ws;
  for (float v : {out.x, out.y, out.z})
    if (!(v >= -1.0f && v <= 1.0f)) return false;
  return in.eof();
}

// Extremes and the final value of one quantity over the flight.
struct Range {
  float min = INFINITY, max = -INFINITY, last = 0;
  void add(float v) {
    min = std::fmin(min, v);
    max = std::fmax(max, v);
    last = v;
  }
  bool empty() const { return min > max; }  // nothing added: a run that ended on its first step
};

inline void printTableHeader() { std::printf("%-12s %10s %10s %10s\n", "", "final", "min", "max"); }

// One row of the text summary; `fmt` formats one value in 10 columns.
inline void printTableRow(const char* name, const Range& r, const char* fmt) {
  if (r.empty()) {
    std::printf("%-12s %10s %10s %10s\n", name, "-", "-", "-");
    return;
  }
  std::printf("%-12s ", name);
  std::printf(fmt, r.last);
  std::printf(" ");
  std::printf(fmt, r.min);
  std::printf(" ");
  std::printf(fmt, r.max);
  std::printf("\n");
}

// One member of the JSON summary; the last one has no comma.
// JSON has no NaN or infinity: a value the flight model lost reads as null.
inline std::string jsonNumber(double v, const char* format = "%.6g") {
  if (!std::isfinite(v)) return "null";
  char text[32];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

inline void printJsonRange(const char* name, const Range& r, bool comma) {
  if (r.empty()) {
    std::printf("  \"%s\": null%s\n", name, comma ? "," : "");
    return;
  }
  std::printf("  \"%s\": {\"final\": %s, \"min\": %s, \"max\": %s}%s\n", name, jsonNumber(r.last).c_str(),
              jsonNumber(r.min).c_str(), jsonNumber(r.max).c_str(), comma ? "," : "");
}

// Never ends a run early.
struct RunsToTheEnd {
  template <class Sample> bool operator()(const Sample&) const { return false; }
};

// Steps for `seconds`, or until `endsRun` says a sample ends the run: that sample still gets its
// CSV row, but `last` and the summary keep the samples before it.
template <class Probe, class Summary, class Sample, class WriteRow, class EndsRun = RunsToTheEnd>
bool recordFlight(Probe& probe, double seconds, const std::string& csvPath, const char* csvHeader, Summary& summary,
                  Sample& last, WriteRow writeRow, EndsRun endsRun = {}) {
  std::FILE* csv = nullptr;
  if (!csvPath.empty()) {
    csv = std::fopen(csvPath.c_str(), "w");
    if (!csv) {
      std::fprintf(stderr, "flight: cannot write %s\n", csvPath.c_str());
      return false;
    }
    std::fputs(csvHeader, csv);
  }
  // At least one step: the summary's extremes come from the steps taken.
  const int steps = std::max(1, static_cast<int>(std::lround(seconds / probe.engine().time().fixedDeltaTime)));
  last = probe.sample();
  for (int i = 0; i < steps; ++i) {
    probe.step();
    const Sample next = probe.sample();
    if (csv) writeRow(csv, next);
    if (endsRun(next)) break;
    last = next;
    summary.add(last);
  }
  if (csv && std::fclose(csv) != 0) {
    std::fprintf(stderr, "flight: cannot write %s\n", csvPath.c_str());
    return false;
  }
  return true;
}
