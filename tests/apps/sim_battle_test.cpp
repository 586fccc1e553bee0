// The battle command as a user runs it: its JSON report, its event log, its settings, and the
// same report twice for the same seed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "engine/content/field_value.hpp"
#include "tests/apps/sim_runner.hpp"

using ab::FieldValue;
using ab::test::contains;
using ab::test::lines;
using ab::test::readFile;
using ab::test::runSim;
using ab::test::ScratchDir;
using ab::test::SimRun;

namespace {

// The report without the lines that time the run.
std::string withoutTimings(const std::string& json) {
  std::string out;
  // These values depend on the machine and its load, so they differ between equal runs. Whole
  // lines are dropped, which works only while the report keeps step_ms and its inner numbers on
  // one line.
  for (const std::string& line : lines(json))
    if (!contains(line, "\"step_ms\"") && !contains(line, "\"speed\"") && !contains(line, "\"peak_rss_mb\"")) out += line + "\n";
  return out;
}

TEST(SimBattle, JsonReportHasEveryKeyAndTheEventsFileOneLinePerEvent) {
  ScratchDir data;
  const std::string events = data.path() + "/events.jsonl";
  SimRun r = runSim({"--data-dir", data.path(), "battle", "--mode", "duel", "--lives", "2", "--seconds", "30", "--json",
                     "--events", events});
  // An assertion, because the parsing below has no meaning after a failed run.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const FieldValue report = FieldValue::parse(r.out);
  for (const char* key : {"winner", "end_time", "team_values", "pilots", "kill_feed", "weapons", "crashes", "money",
                          "step_ms", "speed", "peak_rss_mb", "state_hash"})
    EXPECT_TRUE(report.contains(key)) << key;
  for (const char* key : {"median", "p99", "max"}) EXPECT_TRUE(report["step_ms"].contains(key)) << key;
  EXPECT_TRUE(report["crashes"].contains("terrain"));
  const FieldValue pilot = report["pilots"][0];
  for (const char* key : {"name", "team", "model", "kills", "deaths", "score"}) EXPECT_TRUE(pilot.contains(key)) << key;
  // An index past the last pilot reads as null, so this line and the next together fix the number
  // of pilots at two.
  EXPECT_FALSE(report["pilots"][1].isNull()) << "the player and the bot";
  EXPECT_TRUE(report["pilots"][2].isNull());

  // Every line is an object; the two pilots' first spawns come first, the bot's before the player's.
  const std::vector<std::string> log = lines(readFile(events));
  // Stops the test here if the log is too short, before log[0] and log[1] are read.
  ASSERT_GE(log.size(), 2u);
  for (const std::string& line : log) EXPECT_FALSE(FieldValue::parse(line)["event"].isNull()) << line;
  EXPECT_EQ(FieldValue::parse(log[0])["event"].string(), "spawn");
  EXPECT_EQ(FieldValue::parse(log[1])["name"].string(), "Player");

  // The mode's settings went into the data dir given.
  SimRun get = runSim({"--data-dir", data.path(), "settings", "get", "max_player"});
  // A separate run reads the value back, so it must have reached the store on disk and not just
  // the battle's memory.
  EXPECT_EQ(get.out, "2\n");
}

TEST(SimBattle, SameSeedGivesTheSameReportAndHash) {
  ScratchDir data;
  // Two minutes of a sixteen-pilot battle from the air, so the aircraft meet.
  auto run = [&](const std::string& seed) {
    return runSim({"battle", "--mode", "custom", "--pilots", "16", "--spawn-dis", "3000", "--spawn-alt", "3000",
                   "--seconds", "120", "--seed", seed, "--json"});
  };
  // Two runs share a seed and the third differs, so one set of runs serves both the equality and
  // the inequality below.
  SimRun first = run("11"), second = run("11"), other = run("12");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(withoutTimings(first.out), withoutTimings(second.out));
  // Without this check, a hash that ignored the state or a seed that was never used would still
  // pass the equality above.
  EXPECT_NE(FieldValue::parse(first.out)["state_hash"].string(), FieldValue::parse(other.out)["state_hash"].string());
}

TEST(SimBattle, RefusesAnUnknownMode) {
  SimRun r = runSim({"battle", "--mode", "siege"});
  // An unknown mode counts as a bad command line, with exit code 2, unlike an aircraft missing
  // from the catalogue, which gives 1.
  EXPECT_EQ(r.exitCode, 2);
}

}  // namespace

namespace {

TEST(SimBattle, FliesTheChosenAircraftOnBothSidesAndRefusesOnesOutsideTheCatalogue) {
  SimRun r = runSim({"battle", "--mode", "duel", "--seconds", "1", "--json", "--aircraft", "aircraft/bardiche",
                     "--bot-aircraft", "aircraft/godwit"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const FieldValue pilots = FieldValue::parse(r.out)["pilots"];
  // A set of (team, model) pairs, so the order in which the report lists the pilots does not
  // matter.
  std::set<std::pair<std::string, std::string>> flown;
  // The report gives no count here; the first null entry ends the loop.
  for (int i = 0; !pilots[i].isNull(); ++i) flown.insert({pilots[i]["team"].string(), pilots[i]["model"].string()});
  // The first pair is the player's and the second the bot's: each aircraft brings its own team,
  // and the two must come out on opposite sides.
  const std::set<std::pair<std::string, std::string>> want = {{"DaFangKuai", "model_bardiche"}, {"ChaGuan", "model_godwit"}};
  EXPECT_EQ(flown, want) << "the player takes the side of the aircraft chosen";

  // Each option is tried alone, so a failure can come only from the one under test. The message
  // must name the aircraft that was refused.
  for (const char* option : {"--aircraft", "--bot-aircraft"}) {
    SimRun bad = runSim({"battle", "--mode", "duel", "--seconds", "1", option, "aircraft/zeppelin"});
    EXPECT_EQ(bad.exitCode, 1) << option;
    EXPECT_TRUE(contains(bad.err, "aircraft/zeppelin")) << bad.err;
  }
}

}  // namespace
