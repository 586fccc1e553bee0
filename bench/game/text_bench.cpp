// The language table is scanned linearly on every lookup; widgets look texts up on every refresh.
#include <benchmark/benchmark.h>

#include <string>

#include "game/core/mlu_config.hpp"

namespace {

// Builds a table of a header row and `keys` rows, each ended by a comma and \r\n like the header.
// Text and language are both set before Initialize runs.
MluConfig tableOf(int keys) {
  MluConfig m;
  m.selectTexts = "key,zh_cn,en,\r\n";
  for (int i = 0; i < keys; ++i)
    m.selectTexts += "ui_key_" + std::to_string(i) + ",中文文本" + std::to_string(i) + ",English text " +
                     std::to_string(i) + ",\r\n";
  m.selectLu = "en";
  m.Initialize();
  return m;
}

void loadLastKey(benchmark::State& state) {
  MluConfig m = tableOf(static_cast<int>(state.range(0)));
  // Keys count from 0, so a table of 300 ends at "ui_key_299", the longest way for a scan from the
  // top.
  std::string key = "ui_key_" + std::to_string(state.range(0) - 1);
  for (auto _ : state) benchmark::DoNotOptimize(m.Load(key));
}
BENCHMARK(loadLastKey)->Name("Text/LoadLastKey")->Arg(50)->Arg(300);

void parseTable(benchmark::State& state) {
  MluConfig m = tableOf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(MluConfig::Parse(m.selectTexts));
}
BENCHMARK(parseTable)->Name("Text/Parse")->Arg(300);

}  // namespace
