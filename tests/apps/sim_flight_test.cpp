/*
 * Runs the simulator's flight command as a user would and checks exit code, printed summary, JSON
 * and CSV against one another. The expected aircraft come from reading the content folder, so a
 * newly added template is covered without an edit here. Each request goes through the fixture,
 * which supplies a data directory; the non-finite test builds its own command line because it also
 * swaps the content folder. Where a CSV is written, it is read back and its row count is tied to
 * the flown time at 50 steps a second, so a change of fixed step or column order breaks many
 * checks at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/field_value.hpp"
#include "tests/apps/sim_runner.hpp"

using ab::FieldValue;
using ab::test::contains;
using ab::test::lines;
using ab::test::readFile;
using ab::test::runSim;
using ab::test::ScratchDir;
using ab::test::shippedContentDir;
using ab::test::SimRun;

namespace {

namespace fs = std::filesystem;

// The tests pick cells by position in this list: 0 is t, 2 is y, 7 is speed, 17 is gear and 18 is
// state. A column inserted before any of these shifts the indices below. An aimed flight adds one
// more column after state.
const char* const kAircraftCsvHeader = "t,x,y,z,vx,vy,vz,speed,ias,mach,gx,gy,gz,aoa,engine,throttle,flap,gear,state";
// Seventeen columns, with no state, engine or gear among them, so the aircraft indices from 8 on
// do not carry over.
const char* const kBodyCsvHeader = "t,x,y,z,vx,vy,vz,speed,mach,aoa,side,gx,gy,gz,wx,wy,wz";
constexpr int kStepsPerSecond = 50;  // fixed step 0.02 s

// Splits on every comma, with no quoting. An empty cell between commas is kept, but an empty one
// at the end of the row is dropped: "a,,b" gives three cells and "a,b," gives two. A row whose
// last column is blank therefore fails the column counts below.
std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> out;
  std::istringstream in(row);
  for (std::string cell; std::getline(in, cell, ',');) out.push_back(cell);
  return out;
}

// Templates under content/aircraft/ whose root carries the flight model: the ones that fly.
std::vector<std::string> aircraftTemplatesInContent() {
  std::vector<std::string> ids;
  for (const auto& file : fs::directory_iterator(fs::path(shippedContentDir()) / "aircraft")) {
    if (file.path().extension() != ".json") continue;
    FieldValue doc = FieldValue::parse(readFile(file.path().string()));
    // A content file holds either one template or an array of them; a single object is handled as
    // a list of one.
    const size_t count = doc.isArray() ? doc.size() : 1;
    for (size_t i = 0; i < count; ++i) {
      FieldValue item = doc.isArray() ? doc[i] : doc;
      // Entries without a template id are passed over, since there would be nothing to ask the
      // simulator for.
      if (!item.contains("template")) continue;
      FieldValue components = item["components"];
      for (size_t c = 0; c < components.size(); ++c)
        if (components[c]["type"].string() == "NFM") ids.push_back(item["template"].string());
    }
  }
  // Directory order is unspecified. Sorting lets the result be compared with the printed list in
  // order, and makes front() pick the same aircraft on every machine.
  std::sort(ids.begin(), ids.end());
  return ids;
}

// GoogleTest builds a new fixture for each test, so the flights of one test share a data directory
// object and those of different tests do not.
class SimFlight : public ::testing::Test {
 protected:
  SimRun flight(std::vector<std::string> args) {
    // The data directory goes ahead of the subcommand and the caller's options follow it, so
    // callers pass only what belongs to flight.
    args.insert(args.begin(), {"--data-dir", data.path(), "flight"});
    return runSim(args);
  }
  ScratchDir data;
};

// Vectors are compared whole, so a wrong order, a duplicate or an extra id fails as well as a
// missing one.
TEST_F(SimFlight, ListPrintsExactlyTheAircraftTemplates) {
  const std::vector<std::string> expected = aircraftTemplatesInContent();
  ASSERT_FALSE(expected.empty()) << "no aircraft templates in " << shippedContentDir();
  SimRun r = flight({"--list"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(lines(r.out), expected);
  EXPECT_EQ(r.out.back(), '\n');
}

// Two seconds from the air start stay in the air with the gear up; a ground start stands on the
// runway with the gear down.
TEST_F(SimFlight, ShortFlightsPrintTheirSummaryAndState) {
  struct Case {
    std::vector<std::string> start;
    std::string state;
    std::string gear;  // the CSV's gear column
  };
  // Gear is compared as text, so the three decimals of the CSV are part of the check. Empty start
  // arguments mean the default air start.
  const Case cases[] = {{{}, "OnAir", "0.000"}, {{"--on-ground"}, "OnGround", "1.000"}};
  const std::string csvPath = data.path() + "/short.csv";
  for (const std::string& id : aircraftTemplatesInContent()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(id + " " + c.state);
      std::vector<std::string> args = {"--aircraft", id, "--seconds", "2", "--csv", csvPath};
      args.insert(args.end(), c.start.begin(), c.start.end());
      SimRun r = flight(args);
      ASSERT_EQ(r.exitCode, 0) << r.err;
      const std::vector<std::string> out = lines(r.out);
      ASSERT_GE(out.size(), 3u) << r.out;
      // Labels are padded to 13 characters, so the value starts in the same column on each of
      // these lines.
      EXPECT_EQ(out[0], "aircraft     " + id);
      EXPECT_EQ(out[1], "seconds      2.00");
      EXPECT_EQ(out[2], "state        " + c.state);
      // The leading newline ties the label to the start of a line and the trailing space ends it,
      // so the same word inside another row does not count.
      for (const char* row : {"speed m/s", "ias m/s", "mach", "alt m", "load g", "aoa deg", "engine"})
        EXPECT_TRUE(contains(r.out, std::string("\n") + row + " ")) << row << " in\n" << r.out;
      const std::vector<std::string> last = cells(lines(readFile(csvPath)).back());
      ASSERT_EQ(last.size(), cells(kAircraftCsvHeader).size());
      EXPECT_EQ(last[17], c.gear);
      EXPECT_EQ(last[18], c.state);
    }
  }
}

// The JSON summary, the CSV and the flight agree: one row per fixed step, the last row is the
// final state, and every final value lies within its own extremes.
TEST_F(SimFlight, JsonSummaryAndCsvDescribeTheSameFlight) {
  const std::string id = aircraftTemplatesInContent().front();
  const std::string csvPath = data.path() + "/flight.csv";
  SimRun r = flight({"--aircraft", id, "--seconds", "2", "--csv", csvPath, "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  std::string error;
  FieldValue summary = FieldValue::parse(r.out, &error);
  ASSERT_TRUE(summary.isObject()) << error << "\n" << r.out;
  EXPECT_EQ(summary["aircraft"].string(), id);
  // The fallback of -1 makes a missing key fail instead of passing as a plausible number.
  EXPECT_DOUBLE_EQ(summary["seconds"].number(-1), 2.0);
  for (const char* key : {"speed", "ias", "mach", "altitude", "loadFactor", "angleOfAttack", "engine"}) {
    SCOPED_TRACE(key);
    FieldValue range = summary[key];
    ASSERT_TRUE(range["final"].isNumber() && range["min"].isNumber() && range["max"].isNumber()) << range.dump();
    EXPECT_LE(range["min"].number(), range["final"].number());
    EXPECT_LE(range["final"].number(), range["max"].number());
  }
  EXPECT_NEAR(summary["altitude"]["min"].number(), 3000, 50);  // the default air start
  EXPECT_NEAR(summary["speed"]["min"].number(), 250, 10);

  const std::vector<std::string> csv = lines(readFile(csvPath));
  // One header plus 2 s at 50 steps a second gives 101 lines. The state before the first step has
  // no row of its own, which is why the last row reads 2.00.
  ASSERT_EQ(csv.size(), 1u + 2 * kStepsPerSecond);
  EXPECT_EQ(csv.front(), kAircraftCsvHeader);
  const size_t columns = cells(kAircraftCsvHeader).size();
  for (size_t i = 1; i < csv.size(); ++i) ASSERT_EQ(cells(csv[i]).size(), columns) << "row " << i << ": " << csv[i];
  const std::vector<std::string> last = cells(csv.back());
  EXPECT_EQ(last[0], "2.00");
  // The CSV holds rounded text, so these comparisons allow for the lost digits; altitude gets the
  // wider margin.
  EXPECT_NEAR(std::stod(last[7]), summary["speed"]["final"].number(), 1e-3);  // speed
  EXPECT_NEAR(std::stod(last[2]), summary["altitude"]["final"].number(), 1e-2);  // y
  EXPECT_EQ(last.back(), summary["state"].string());
}

// A flight shorter than half a fixed step used to take no step at all and print infinite extremes,
// which is not JSON.
TEST_F(SimFlight, AFlightShorterThanAStepFliesOne) {
  // 0.005 s is a quarter of the 0.02 s step, so rounding to the nearest step would give zero. Both
  // kinds of flight, aircraft and body, must still take one.
  const std::vector<std::vector<std::string>> requests = {
      {"--aircraft", aircraftTemplatesInContent().front(), "--seconds", "0.005", "--json"},
      {"--body", "test/missile_body", "--seconds", "0.005", "--json"},
  };
  for (const auto& args : requests) {
    SCOPED_TRACE(args[1]);
    SimRun r = flight(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string error;
    FieldValue summary = FieldValue::parse(r.out, &error);
    ASSERT_TRUE(summary.isObject()) << error << "\n" << r.out;
    // The summary reports the time flown, one whole step, and not the 0.005 s asked for.
    EXPECT_DOUBLE_EQ(summary["seconds"].number(), 0.02);
    EXPECT_NEAR(summary["speed"]["min"].number(), 250, 10);
    // With a single sample the minimum and the final value are the same number, so exact equality
    // is right here.
    EXPECT_EQ(summary["speed"]["min"].number(), summary["speed"]["final"].number());
  }
}

// Exit code 1 goes with a message naming the offending value or the absent option; exit code 2
// goes with the usage text, here for a throttle of 2 and a length of 0 s. Either way standard
// output stays empty, so a script reading it never mistakes a failure for a result.
TEST_F(SimFlight, BadRequestsFailWithAMessageAndNoSummary) {
  const std::string id = aircraftTemplatesInContent().front();
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string inErr;
  };
  const Case cases[] = {
      {{"--aircraft", "aircraft/no_such_jet", "--seconds", "1"}, 1, "aircraft/no_such_jet"},
      {{"--aircraft", "test/crate", "--seconds", "1"}, 1, "test/crate"},  // a template, but it does not fly
      {{"--aircraft", id, "--stick", "0.5,0"}, 1, "0.5,0"},
      {{"--aircraft", id, "--stick", "up,0,0"}, 1, "up,0,0"},
      {{"--aircraft", id, "--stick", "0,0,0,1"}, 1, "0,0,0,1"},
      {{"--aircraft", id, "--stick", "0,1.5,0"}, 1, "0,1.5,0"},  // outside the stick's range
      {{"--aircraft", id, "--aim", "1,2"}, 1, "1,2"},
      {{"--aircraft", id, "--aim", "east,0,0"}, 1, "east,0,0"},
      {{"--aircraft", id, "--seconds", "1", "--csv", data.path() + "/missing/dir/f.csv"}, 1,
       data.path() + "/missing/dir/f.csv"},
      {{"--seconds", "1"}, 1, "--aircraft"},
      {{"--aircraft", id, "--throttle", "2"}, 2, "Usage:"},
      {{"--aircraft", id, "--seconds", "0"}, 2, "Usage:"},
  };
  for (const Case& c : cases) {
    // The first two arguments are often the same, so the last one is added to tell the cases
    // apart. Each case needs at least two arguments for this line.
    SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args.back());
    SimRun r = flight(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_TRUE(contains(r.err, c.inErr)) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// --aim flies the controller's player path to a point 90° off the nose; --fire holds the trigger.
TEST_F(SimFlight, AimTurnsEveryAircraftOntoThePointAndFireCountsTheRounds) {
  constexpr int kSeconds = 12;
  constexpr int kShotsPerSecond = 20;
  for (const std::string& id : aircraftTemplatesInContent()) {
    SCOPED_TRACE(id);
    // Every aircraft writes to the same path, and the exact line count below holds only if each
    // run replaces the file instead of adding to it.
    const std::string csvPath = data.path() + "/aim.csv";
    // The point lies at 3000 m, the height of the default air start, so the 90° to close is a
    // level turn.
    SimRun r = flight({"--aircraft", id, "--aim", "30000,3000,0", "--fire", "--seconds", std::to_string(kSeconds), "--csv",
                       csvPath, "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string error;
    FieldValue summary = FieldValue::parse(r.out, &error);
    ASSERT_TRUE(summary.isObject()) << error << "\n" << r.out;
    EXPECT_NEAR(summary["aimAngle"]["max"].number(), 90, 0.5);
    EXPECT_LT(summary["aimAngle"]["final"].number(), 2);
    const double fired = summary["roundsFired"].number(-1);
    // 12 s at 20 rounds a second is 240; one round either way allows for where the first and last
    // shots fall.
    EXPECT_NEAR(fired, kSeconds * kShotsPerSecond, 1);
    EXPECT_GE(summary["roundsLeft"].number(-1), 0);

    const std::vector<std::string> csv = lines(readFile(csvPath));
    ASSERT_EQ(csv.size(), 1u + kSeconds * kStepsPerSecond);
    EXPECT_EQ(csv.front(), std::string(kAircraftCsvHeader) + ",aim");
    EXPECT_NEAR(std::stod(cells(csv.back()).back()), summary["aimAngle"]["final"].number(), 1e-2);
  }
  SimRun text = flight({"--aircraft", aircraftTemplatesInContent().front(), "--fire", "--seconds", "1"});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  const size_t at = text.out.find("\nrounds fired ");
  ASSERT_NE(at, std::string::npos) << text.out;
  // The searched text is 14 characters long counting its newline, so parsing starts just after the
  // label; stoi skips the padding and stops at the end of the number.
  EXPECT_NEAR(std::stoi(text.out.substr(at + 14)), kShotsPerSecond, 1) << text.out;
  EXPECT_TRUE(contains(text.out, "\nrounds left  ")) << text.out;
  EXPECT_FALSE(contains(text.out, "aim deg")) << "no aim asked, no aim row";
}

TEST_F(SimFlight, BodyFlightWritesTheBodyCsv) {
  const std::string csvPath = data.path() + "/body.csv";
  SimRun r = flight({"--body", "test/missile_body", "--seconds", "1", "--csv", csvPath});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(lines(r.out).at(0), "body         test/missile_body");
  EXPECT_TRUE(contains(r.out, "\nseconds      1.00\n")) << r.out;

  const std::vector<std::string> csv = lines(readFile(csvPath));
  ASSERT_EQ(csv.size(), 1u + kStepsPerSecond);
  EXPECT_EQ(csv.front(), kBodyCsvHeader);
  const size_t columns = cells(kBodyCsvHeader).size();
  for (size_t i = 1; i < csv.size(); ++i) ASSERT_EQ(cells(csv[i]).size(), columns) << "row " << i << ": " << csv[i];
  EXPECT_EQ(cells(csv.back())[0], "1.00");

  SimRun unknown = flight({"--body", "aircraft/no_such_body", "--seconds", "1"});
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_TRUE(contains(unknown.err, "aircraft/no_such_body")) << unknown.err;
  EXPECT_TRUE(contains(unknown.err, "test/missile_body")) << "the known bodies are listed: " << unknown.err;
}

// A dive into the ground ends the run at the explosion: the state and the time say so, and the
// CSV stops on that row instead of going on with an empty, "OnAir" aircraft after its wreck goes.
TEST_F(SimFlight, ACrashEndsTheRunAtTheDestruction) {
  const std::string csvPath = data.path() + "/crash.csv";
  // Sixty seconds is only an upper limit: from 300 m the aircraft must hit the ground between 1
  // and 30 s, well before time runs out.
  const std::vector<std::string> dive = {"--aircraft", "aircraft/kestrel", "--alt", "300", "--speed", "100",
                                         "--stick", "-1,0,0", "--seconds", "60"};
  std::vector<std::string> args = dive;
  args.insert(args.end(), {"--csv", csvPath, "--json"});
  SimRun r = flight(args);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string error;
  FieldValue summary = FieldValue::parse(r.out, &error);
  ASSERT_TRUE(summary.isObject()) << error << "\n" << r.out;
  // This spelling is what the simulator prints for the state, and the JSON, CSV and text checks
  // all match it letter for letter.
  EXPECT_EQ(summary["state"].string(), "Destory");
  const double at = summary["destroyedAt"].number(-1);
  EXPECT_GT(at, 1);
  EXPECT_LT(at, 30);
  EXPECT_DOUBLE_EQ(summary["seconds"].number(), at);
  EXPECT_GT(summary["speed"]["final"].number(), 50) << "the summary ends on the last flying step, not the wreck";

  const std::vector<std::string> csv = lines(readFile(csvPath));
  // A crash at 7.30 s means 365 rows and a header, 366 lines. Rounding keeps a product such as
  // 364.9999 from losing a row.
  ASSERT_EQ(csv.size(), 1 + size_t(std::lround(at * kStepsPerSecond)));
  EXPECT_EQ(cells(csv.back())[18], "Destory");
  EXPECT_DOUBLE_EQ(std::stod(cells(csv.back())[0]), at);
  // The loop leaves out the header and the last row: the destroyed state may appear once, at the
  // very end.
  for (size_t i = 1; i + 1 < csv.size(); ++i) ASSERT_NE(cells(csv[i])[18], "Destory") << "row " << i;

  SimRun text = flight(dive);
  ASSERT_EQ(text.exitCode, 0) << text.err;
  EXPECT_TRUE(contains(text.out, "\nstate        Destory\n")) << text.out;
  char destroyed[64];
  // The second run has neither CSV nor JSON yet must crash at the same time, so this also relies
  // on the flight being repeatable.
  std::snprintf(destroyed, sizeof destroyed, "\ndestroyed    at %.2f s\n", at);
  EXPECT_TRUE(contains(text.out, destroyed)) << text.out;
}

// A flight model that goes NaN is a fault: the run stops, says what and when, and fails.
TEST_F(SimFlight, ANonFiniteValueIsReportedWithItsTimeAndFails) {
  ScratchDir scratch;
  const std::string content = scratch.path() + "/content";
  // The test edits a data file, so it works on a full copy and leaves the shipped content
  // untouched for other tests.
  fs::copy(shippedContentDir(), content, fs::copy_options::recursive);
  const std::string atmospherePath = content + "/assets/atmosphere.json";
  std::string atmosphere = readFile(atmospherePath);
  const size_t key = atmosphere.find("[3000, 0.9091]");
  ASSERT_NE(key, std::string::npos) << "assets/atmosphere.json changed; pick another key";
  // 3e38 still fits a float, whose limit is about 3.4e38, but arithmetic on it soon overflows. The
  // key sits at the default start height of 3000 m, so the very first step meets it.
  atmosphere.replace(key, std::string("[3000, 0.9091]").size(), "[3000, 3e38]");  // air as dense as it gets
  { std::ofstream(atmospherePath, std::ios::binary) << atmosphere; }

  for (bool json : {true, false}) {
    SCOPED_TRACE(json ? "json" : "text");
    // The content option has to come before the subcommand, where the fixture's helper leaves no
    // room, so the whole command line is built here.
    std::vector<std::string> args = {"--content", content, "flight", "--aircraft", "aircraft/kestrel", "--seconds", "5"};
    if (json) args.push_back("--json");
    args.insert(args.begin(), {"--data-dir", data.path()});
    SimRun r = runSim(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(contains(r.err, "non-finite at 0.02 s")) << r.err;
    EXPECT_FALSE(contains(r.out, "inf")) << r.out;
    // A failed run still prints a summary that parses, with the fault recorded in it.
    if (json) {
      std::string error;
      FieldValue summary = FieldValue::parse(r.out, &error);
      ASSERT_TRUE(summary.isObject()) << error << "\n" << r.out;
      EXPECT_FALSE(summary["nonFinite"]["quantity"].string().empty()) << r.out;
      EXPECT_DOUBLE_EQ(summary["nonFinite"]["at"].number(), 0.02);
    } else {
      EXPECT_TRUE(contains(r.out, "\nnon-finite   ")) << r.out;
    }
  }
}

}  // namespace
