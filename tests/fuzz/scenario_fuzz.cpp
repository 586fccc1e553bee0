// The scenario reader on any bytes, checked against the shipped content; the report it would
// print is named after the input too, since file names reach the JSON output as they are.
#include "engine/content/scenario.hpp"
#include "tests/fuzz/fuzz_target.hpp"
#include "tests/fuzz/quiet_log.hpp"
#include "tests/scenario/scenario_content.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quietLog();
  const ab::Content& content = ab::shippedContent();
  const std::string text = fuzzText(data, size);
  ab::ContentProblems problems;
  ab::Scenario scenario = ab::parseScenario(content, "fuzz.json", text, problems);
  ab::ScenarioReport report;
  report.scenario = text.substr(0, 256);
  report.problems = problems;
  (void)report.toJson();
  (void)ab::checkExpectations(scenario, report);
  return 0;
}
