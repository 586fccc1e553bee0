// Headless runs with the same inputs and seed give the same state, bit for bit: the recorded
// flight and the scenario report are compared as bytes.
#include <gtest/gtest.h>

#include "engine/content/field_value.hpp"
#include "tests/apps/sim_runner.hpp"

using ab::FieldValue;
using ab::test::lines;
using ab::test::readFile;
using ab::test::runSim;
using ab::test::ScratchDir;
using ab::test::SimRun;

namespace {

TEST(Determinism, SameFlightTwiceWritesTheSameCsv) {
  ScratchDir data;
  SimRun list = runSim({"--data-dir", data.path(), "flight", "--list"});
  ASSERT_EQ(list.exitCode, 0) << list.err;
  // A manoeuvre in the air and a take-off roll, so the wheels' contacts are in play too.
  const std::vector<std::vector<std::string>> flights = {
      {"--stick", "0.4,0.1,0.3", "--throttle", "0.8", "--seconds", "20"},
      {"--on-ground", "--flap", "1", "--stick", "0.5,0,0", "--seconds", "20"},
  };
  for (const std::string& id : lines(list.out)) {
    for (const auto& inputs : flights) {
      SCOPED_TRACE(id + " " + inputs[0]);
      std::string csv[3];
      for (int run = 0; run < 3; ++run) {
        const std::string path = data.path() + "/run" + std::to_string(run) + ".csv";
        const std::string seed = run < 2 ? "7" : "8";
        std::vector<std::string> args = {"--data-dir", data.path(), "--seed", seed, "flight", "--aircraft", id, "--csv", path};
        args.insert(args.end(), inputs.begin(), inputs.end());
        SimRun r = runSim(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        csv[run] = readFile(path);
      }
      ASSERT_EQ(lines(csv[0]).size(), 1u + 20 * 50);
      EXPECT_TRUE(csv[0] == csv[1]) << "two runs with seed 7 differ";
      EXPECT_FALSE(csv[2].empty()) << "a run with another seed flies too";
    }
  }
}

TEST(Determinism, SameScenarioTwiceGivesTheSameReport) {
  ScratchDir data;
  const std::string file = std::string(AFTERBURN_SCENARIO_DIR) + "/health_crash_on_ground.json";
  auto run = [&](const std::string& seed) {
    return runSim({"--data-dir", data.path(), "--seed", seed, "run", file, "--json"});
  };
  SimRun first = run("3"), second = run("3");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(FieldValue::parse(first.out)["seed"].number(), 3);

  SimRun other = run("4");
  EXPECT_EQ(other.exitCode, 0) << other.err;
  EXPECT_EQ(FieldValue::parse(other.out)["seed"].number(), 4);
}

}  // namespace
