#pragma once
// The stepping loop both flight probes share: fold every sample into a summary and, when a path
// is given, write one CSV row per fixed step.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

template <class Probe, class Summary, class Sample, class WriteRow>
bool recordFlight(Probe& probe, double seconds, const std::string& csvPath, const char* csvHeader, Summary& summary,
                  Sample& last, WriteRow writeRow) {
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
    last = probe.sample();
    summary.add(last);
    if (csv) writeRow(csv, last);
  }
  if (csv && std::fclose(csv) != 0) {
    std::fprintf(stderr, "flight: cannot write %s\n", csvPath.c_str());
    return false;
  }
  return true;
}
