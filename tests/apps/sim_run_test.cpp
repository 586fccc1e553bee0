/*
 * Runs scenario files through the simulator's run command and checks the exit code, the report and
 * the error text. Shipped scenarios come from the source tree, while faulty ones are written to a
 * scratch folder just before they are run. Exit code 0 means the expectations held, 1 that one was
 * not met, and 3 that the scenario could not be loaded.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/field_value.hpp"
#include "tests/apps/sim_runner.hpp"

using ab::FieldValue;
using ab::test::contains;
using ab::test::readFile;
using ab::test::runSim;
using ab::test::ScratchDir;
using ab::test::SimRun;

namespace {

constexpr int kStepsPerSecond = 50;  // fixed step 0.02 s

// The folder is a string macro that has to be defined when this test is compiled.
const std::string kCrateScenario = std::string(AFTERBURN_SCENARIO_DIR) + "/crate_lands_on_flat_ground.json";

TEST(SimRunScenario, ShippedScenarioPassesAndReportsAsJson) {
  ScratchDir data;
  // Name and length are read from the scenario itself, so editing them there needs no change here.
  const FieldValue scenario = FieldValue::parse(readFile(kCrateScenario));
  const double seconds = scenario["seconds"].number(-1);
  ASSERT_GT(seconds, 0) << kCrateScenario;

  SimRun r = runSim({"--data-dir", data.path(), "run", kCrateScenario, "--json"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::string error;
  FieldValue report = FieldValue::parse(r.out, &error);
  ASSERT_TRUE(report.isObject()) << error << "\n" << r.out;
  EXPECT_EQ(report["scenario"].string(), scenario["scenario"].string());
  // Compared exactly, so the scenario's length must be a whole number of 0.02 s steps.
  EXPECT_EQ(report["steps"].number(), seconds * kStepsPerSecond);
  EXPECT_DOUBLE_EQ(report["end"]["t"].number(), seconds);
  EXPECT_TRUE(report["entities"]["crate"]["exists"].boolean());
  // Checked separately from the size, so a report without the list does not pass as one without
  // problems.
  EXPECT_TRUE(report["problems"].isArray());
  EXPECT_EQ(report["problems"].size(), 0u);

  SimRun text = runSim({"--data-dir", data.path(), "run", kCrateScenario, "--seconds", "1"});
  EXPECT_EQ(text.exitCode, 0) << text.err;
  // Searching backwards from position 0 can match only at the start, so this is a starts-with
  // test. The option overrides the scenario's own length: 1 s gives 50 steps.
  EXPECT_EQ(text.out.rfind("scenario " + scenario["scenario"].string() + ": 50 steps\n", 0), 0u) << text.out;
  EXPECT_TRUE(contains(text.out, "crate.Body.speed = ")) << text.out;
}

TEST(SimRunScenario, UnmetExpectationsAndBadScenariosHaveTheirExitCodes) {
  ScratchDir data, scratch;
  struct Case {
    std::string name;
    std::string json;  // "" for a file that does not exist
    int exitCode;
    std::string inErr;
  };
  // Messages give the file name and, once the JSON parses, the path to the faulty value. A speed
  // is never below -1, so the first case must fail. 1e18 fits a double and is refused by the range
  // of seconds, whereas 1e400 does not fit and gets a different message.
  const Case cases[] = {
      {"unmet.json",
       R"({"scenario": "x", "seconds": 1, "entities": [{"id": "c", "template": "test/crate", "position": [0, 5, 0]}],
           "expect": [{"field": "c.Body.speed", "below": -1}]})",
       1, "unmet.json:/expect/0: c.Body.speed"},
      {"unknown.json", R"({"scenario": "x", "seconds": 1, "entities": [{"id": "c", "template": "test/nothing"}]})", 3,
       "unknown.json:/entities/0/template: "},
      {"broken.json", R"({"scenario": "x", "seconds": )", 3, "broken.json:"},
      {"absent.json", "", 3, "absent.json:"},
      {"endless.json", R"({"scenario": "x", "seconds": 1e18})", 3, "endless.json:/seconds: expected a number of seconds 0..86400"},
      {"overflow.json", R"({"scenario": "x", "seconds": 1e400})", 3,
       "overflow.json:/seconds: the number 1e400 is beyond the range of a double"},
      {"overflow_at.json", R"({"scenario": "x", "timeline": [{"at": -1e999, "destroy": "c"}]})", 3,
       "overflow_at.json:/timeline/0/at: the number -1e999 is beyond the range of a double"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = scratch.path() + "/" + c.name;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // simulator opens it.
    if (!c.json.empty()) std::ofstream(path) << c.json;
    SimRun r = runSim({"--data-dir", data.path(), "run", path});
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_TRUE(contains(r.err, c.inErr)) << r.err;
  }
}

TEST(SimRunScenario, AReportNamesAFileThatIsNotUtf8InValidJson) {
  ScratchDir data, scratch;
  // No "scenario" name: the report is named after the file, whose name is not UTF-8.
  const std::string path = scratch.path() + "/caf\xE9.json";
  // No entities and no expectations are needed for a valid run; 0.1 s is five steps.
  std::ofstream(path) << R"({"seconds": 0.1})";
  SimRun r = runSim({"--data-dir", data.path(), "run", path, "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string error;
  FieldValue report = FieldValue::parse(r.out, &error);
  ASSERT_TRUE(report.isObject()) << error << "\n" << r.out;
  // The byte E9 alone is not valid UTF-8, so the report spells it as a backslash, x and two hex
  // digits, which keeps the JSON parseable.
  EXPECT_TRUE(contains(report["scenario"].string(), "caf\\xE9.json")) << report["scenario"].string();
}

// The run binds the game's settings helpers to the scenario's fresh store with its first-run
// values, so a sound plays at the engine volume instead of silence.
TEST(SimRunScenario, ScenesReadTheFirstRunSettings) {
  ScratchDir data;
  SimRun r = runSim({"--data-dir", data.path(), "run",
                     std::string(AFTERBURN_SCENARIO_DIR) + "/sound_plays_at_first_run_volumes.json"});
  // The checks are in the scenario file, so an unmet one shows up here only as a non-zero exit
  // code; both output streams are printed to tell which.
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
}

}  // namespace
