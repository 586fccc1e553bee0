// Plays every scenario file of this folder and checks what each one expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/app/content_startup.hpp"
#include "engine/app/scenario_runner.hpp"
#include "tests/scenario/scenario_content.hpp"

namespace ab {
namespace {

// Called while the tests are being registered, so a new file in the folder becomes a test without
// a change here. Subfolders are not searched.
std::vector<std::string> scenarioFiles() {
  std::vector<std::string> files;
  for (auto& entry : std::filesystem::directory_iterator(AFTERBURN_SCENARIO_DIR))
    if (entry.path().extension() == ".json") files.push_back(entry.path().filename().string());
  // Directory order is unspecified; sorting keeps the order of the tests stable.
  std::sort(files.begin(), files.end());
  return files;
}

class ScenarioFile : public ::testing::TestWithParam<std::string> {};

TEST_P(ScenarioFile, PlaysWithoutProblemsAndMeetsItsExpectations) {
  const Content& content = shippedContent();
  ContentProblems problems;
  Scenario s = loadScenarioFile(content, std::string(AFTERBURN_SCENARIO_DIR) + "/" + GetParam(), problems);
  for (auto& p : problems) ADD_FAILURE() << p.line();
  // Stops before the run, once the loop above has reported each loading problem.
  ASSERT_TRUE(problems.empty());
  // With no expectations the check at the end would have nothing to compare.
  ASSERT_FALSE(s.expectations.empty()) << "a scenario file here says what it expects";
  ScenarioReport report = runScenario(content, s, shippedRunOptions());
  for (auto& p : report.problems) ADD_FAILURE() << p.line();
  for (auto& f : checkExpectations(s, report)) ADD_FAILURE() << f << "\n" << report.toText();
}

INSTANTIATE_TEST_SUITE_P(Files, ScenarioFile, ::testing::ValuesIn(scenarioFiles()),
                         [](const auto& info) {
                           // Drops the five characters of ".json". GoogleTest takes only letters,
                           // digits and underscores, so "low-pass.json" becomes "low_pass"; names
                           // must stay unique after this.
                           std::string name = info.param.substr(0, info.param.size() - 5);
                           std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });

}  // namespace
}  // namespace ab
