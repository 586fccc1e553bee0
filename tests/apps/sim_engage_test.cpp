// afterburn-sim engage: the engagement table of the shipped weapons, run as a user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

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
constexpr double kStep = 0.02;

FieldValue engage(std::vector<std::string> args) {
  args.insert(args.begin(), "engage");
  args.push_back("--json");
  const SimRun r = runSim(args);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::string error;
  FieldValue report = FieldValue::parse(r.out, &error);
  EXPECT_TRUE(error.empty()) << error << "\n" << r.out;
  return report;
}

// Weapon templates in the content folder: files under weapons/ with a Missile that are not flares.
std::set<std::string> weaponTemplatesInContent() {
  std::set<std::string> ids;
  for (const auto& file : fs::directory_iterator(fs::path(shippedContentDir()) / "weapons")) {
    const FieldValue t = FieldValue::parse(readFile(file.path().string()));
    if (t["tag"].string() == "Flare") continue;
    for (size_t c = 0; c < t["components"].size(); ++c)
      if (t["components"][c]["type"].string() == "Missile") ids.insert(t["template"].string());
  }
  return ids;
}

std::vector<std::string> listed() {
  const SimRun r = runSim({"engage", "--list"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return lines(r.out);
}

TEST(SimEngage, ListsEveryShippedWeapon) {
  const std::vector<std::string> ids = listed();
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()), weaponTemplatesInContent());
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  EXPECT_GE(ids.size(), 12u);  // one for each seeker kind
}

// Every shipped weapon from the geometry that suits it: guided kinds hit a target flying straight
// and level at half their lock range; nothing outlives its self-destruct time or circles.
TEST(SimEngage, EveryGuidedWeaponHitsFromItsDefaultGeometry) {
  std::set<std::string> kinds;
  for (const std::string& id : listed()) {
    SCOPED_TRACE(id);
    const FieldValue r = engage({"--weapon", id});
    const std::string kind = r["kind"].string();
    kinds.insert(kind);
    const bool guided = kind != "unGuided" && kind != "freelyFalling";
    if (guided) {
      EXPECT_TRUE(r["seeker_lock"].boolean()) << r.dump();
      EXPECT_TRUE(r["hit"].boolean()) << r.dump();
      EXPECT_EQ(r["end"].string(), "hit");
      EXPECT_GT(r["damage"].number(), 0);
      EXPECT_EQ(r["lock_losses"].number(-1), 0);
    }
    EXPECT_LE(r["time_of_flight"].number(), r["self_destruct_time"].number() + 2 * kStep) << r.dump();
    EXPECT_LT(r["turned"].number(), 360) << r.dump();
    EXPECT_GE(r["peak_load"].number(-1), 0);
  }
  EXPECT_EQ(kinds.size(), 12u);
}

TEST(SimEngage, ATargetThatRunsEscapesARearAspectMissileFiredAtTheEdgeOfItsRange) {
  // A named pair: the default launcher and target follow the catalogue, and the escape depends on them.
  const std::vector<std::string> pair = {"--weapon", "weapons/ir_rear", "--launcher", "aircraft/halberd",
                                         "--target", "aircraft/kestrel", "--range", "3000"};
  const FieldValue straight = engage(pair);
  EXPECT_TRUE(straight["hit"].boolean()) << straight.dump();
  // The missile outturns a 3 g turn; it cannot outrun a target that also runs at 300 m/s.
  std::vector<std::string> run = pair;
  run.insert(run.end(), {"--target-turn", "3", "--target-speed", "300"});
  const FieldValue running = engage(run);
  EXPECT_FALSE(running["hit"].boolean()) << running.dump();
  EXPECT_EQ(running["end"].string(), "self-destruct");
  EXPECT_EQ(running["damage"].number(-1), 0);
}

TEST(SimEngage, FlaresDecoyInfraredMissiles) {
  for (const char* id : {"weapons/ir_any_angle", "weapons/ir_rear"}) {
    SCOPED_TRACE(id);
    const FieldValue r = engage({"--weapon", id, "--flares"});
    EXPECT_TRUE(r["flares"].boolean());
    EXPECT_GE(r["flare_decoys"].number(), 1) << r.dump();
    EXPECT_FALSE(r["hit"].boolean()) << r.dump();
    EXPECT_EQ(r["damage"].number(-1), 0);
  }
}

TEST(SimEngage, WritesOneCsvRowPerStepAndATextReport) {
  ScratchDir dir;
  const std::string csv = dir.path() + "/engage.csv";
  const SimRun r = runSim({"engage", "--weapon", "weapons/ir_any_angle", "--csv", csv});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* part : {"result", "miss distance", "time of flight", "peak load", "lock losses", "flare decoys"})
    EXPECT_TRUE(contains(r.out, part)) << part << "\n" << r.out;
  const std::vector<std::string> rows = lines(readFile(csv));
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], "t,mx,my,mz,mvx,mvy,mvz,tx,ty,tz,tvx,tvy,tvz,distance,guide");
  const FieldValue report = engage({"--weapon", "weapons/ir_any_angle"});
  EXPECT_NEAR(double(rows.size() - 1) * kStep, report["time_of_flight"].number(), 1.5 * kStep);
}

TEST(SimEngage, RefusesUnknownIdsAndAMissingWeapon) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"engage", "--weapon", "weapons/nothing"}, "weapons/nothing"},
      {{"engage", "--weapon", "weapons/ir_rear", "--target", "aircraft/nothing"}, "aircraft/nothing"},
      {{"engage"}, "--weapon"},
  };
  for (const Case& c : cases) {
    const SimRun r = runSim(c.args);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_TRUE(contains(r.err, c.message)) << r.err;
  }
}

}  // namespace
