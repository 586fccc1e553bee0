#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

// Templates and assets as the files declare them: each file holds one of either or a list of them.
std::string summaryOfFiles(const std::string& dir) {
  int templates = 0, assets = 0;
  for (const auto& file : fs::recursive_directory_iterator(dir)) {
    if (file.path().extension() != ".json") continue;
    FieldValue doc = FieldValue::parse(readFile(file.path().string()));
    const size_t count = doc.isArray() ? doc.size() : 1;
    for (size_t i = 0; i < count; ++i) {
      FieldValue item = doc.isArray() ? doc[i] : doc;
      templates += item.contains("template");
      assets += item.contains("asset");
    }
  }
  return std::to_string(templates) + " templates, " + std::to_string(assets) + " assets, 0 problems";
}

TEST(SimContent, ShippedContentChecksClean) {
  ScratchDir data;
  SimRun r = runSim({"--data-dir", data.path(), "content", "--check"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(r.out, summaryOfFiles(shippedContentDir()) + "\n");
}

// One field of one template gets the wrong type in a copy of the shipped folder.
TEST(SimContent, ABrokenFieldIsNamedByFileAndPathAndStopsEveryCommand) {
  ScratchDir data, scratch;
  const std::string broken = scratch.path() + "/content";
  fs::copy(shippedContentDir(), broken, fs::copy_options::recursive);
  const std::string cratePath = broken + "/test/crate.json";
  std::string crate = readFile(cratePath);
  const size_t mass = crate.find("\"mass\": 200");
  ASSERT_NE(mass, std::string::npos) << "test/crate.json changed; pick another field to break";
  crate.replace(mass, std::string("\"mass\": 200").size(), "\"mass\": \"heavy\"");
  { std::ofstream(cratePath, std::ios::binary) << crate; }

  const std::string problem = "test/crate.json:/components/0/fields/mass: ";
  SimRun check = runSim({"--data-dir", data.path(), "content", "--check", broken});
  EXPECT_EQ(check.exitCode, 3);
  const std::vector<std::string> out = lines(check.out);
  ASSERT_EQ(out.size(), 2u) << check.out;
  EXPECT_EQ(out[0].rfind(problem, 0), 0u) << out[0];
  EXPECT_TRUE(contains(out[0], "number")) << "the message says what was expected: " << out[0];
  EXPECT_TRUE(contains(out[1], " 1 problems")) << out[1];

  // Any other command reading this folder at start stops before doing anything.
  SimRun list = runSim({"--data-dir", data.path(), "--content", broken, "flight", "--list"});
  EXPECT_EQ(list.exitCode, 3);
  EXPECT_EQ(list.out, "");
  EXPECT_TRUE(contains(list.err, problem)) << list.err;

  SimRun missing = runSim({"--data-dir", data.path(), "content", "--check", scratch.path() + "/nowhere"});
  EXPECT_EQ(missing.exitCode, 3);
  EXPECT_TRUE(contains(missing.out, scratch.path() + "/nowhere")) << missing.out;
}

// The scene form of the catalogue loses its DaFangKuai bots above rank 2: every player aircraft of
// rank 4 and up is named, by file and list entry, as meeting no such bot.
TEST(SimContent, ACatalogueWithoutBotsForHighRanksIsReported) {
  ScratchDir data, scratch;
  const std::string broken = scratch.path() + "/content";
  fs::copy(shippedContentDir(), broken, fs::copy_options::recursive);
  const std::string listPath = broken + "/catalogue/aircraft_list.json";
  std::string list = readFile(listPath);
  const size_t bots = list.find("\"dfk_aircrafts_bot\": [");
  ASSERT_NE(bots, std::string::npos);
  const size_t end = list.find(']', bots);
  list.replace(bots, end + 1 - bots, "\"dfk_aircrafts_bot\": [\"aircraft/spontoon\", \"aircraft/bardiche\"]");
  { std::ofstream(listPath, std::ios::binary) << list; }

  SimRun check = runSim({"--data-dir", data.path(), "content", "--check", broken});
  EXPECT_EQ(check.exitCode, 3);
  const std::vector<std::string> out = lines(check.out);
  const std::string where = "catalogue/aircraft_list.json:/components/0/fields/";
  const std::string what = " bot within one rank in /components/0/fields/dfk_aircrafts_bot";
  EXPECT_TRUE(contains(check.out, where + "cha_aircrafts/5: aircraft/whimbrel (rank 4) meets no DaFangKuai" + what))
      << check.out;
  EXPECT_TRUE(contains(check.out, where + "dfk_aircrafts/7: aircraft/fauchard (rank 6) meets no DaFangKuai" + what))
      << check.out;
  EXPECT_FALSE(contains(check.out, "aircraft/godwit")) << "rank 3 still meets the rank-2 bot";
  // One aircraft of each of ranks 4, 5 and 6 on each side, and the summary; the asset form is intact.
  EXPECT_EQ(out.size(), 7u) << check.out;
}

// An airfoil whose stall angle is 0 would divide by zero in flight: the check stops it.
TEST(SimContent, AnAirfoilThatWouldDivideByZeroFailsTheCheck) {
  ScratchDir data, scratch;
  const std::string broken = scratch.path() + "/content";
  fs::copy(shippedContentDir(), broken, fs::copy_options::recursive);
  const std::string foilsPath = broken + "/assets/airfoils.json";
  std::string foils = readFile(foilsPath);
  const std::string untouched = "\"id\": \"airfoil/default\",\n    \"fields\": {}";
  const size_t at = foils.find(untouched);
  ASSERT_NE(at, std::string::npos) << "assets/airfoils.json changed; pick another airfoil to break";
  foils.replace(at, untouched.size(),
                "\"id\": \"airfoil/default\",\n    \"fields\": {\"airfoilBeforeStallMaxAngleOfAttack\": 0}");
  { std::ofstream(foilsPath, std::ios::binary) << foils; }

  SimRun check = runSim({"--data-dir", data.path(), "content", "--check", broken});
  EXPECT_EQ(check.exitCode, 3);
  EXPECT_EQ(check.out.rfind("assets/airfoils.json:/0/fields/airfoilBeforeStallMaxAngleOfAttack: ", 0), 0u) << check.out;
}

}  // namespace
