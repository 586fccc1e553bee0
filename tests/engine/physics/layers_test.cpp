// The layer table file and the name and mask helpers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/physics/layers.hpp"

using namespace ab;

namespace {

// The environment variable wins when set. Otherwise the source path is cut at its last "/tests/",
// so /src/tests/engine/physics/layers_test.cpp gives /src/content.
std::string contentDir() {
  if (const char* env = std::getenv("AFTERBURN_CONTENT_DIR")) return env;
  const std::string here = __FILE__;  // tests/engine/physics/layers_test.cpp
  return here.substr(0, here.rfind("/tests/")) + "/content";
}

// The layer table is one shared instance, so TearDown puts the defaults back; otherwise a table
// loaded here would carry over into the next test.
struct LayersTest : ::testing::Test {
  std::string path = ::testing::TempDir() + "layers_test.json";
  // The temporary stream closes at the end of the statement, so the text is on disk before load()
  // opens the file.
  void write(const std::string& text) { std::ofstream(path) << text; }
  void TearDown() override {
    std::remove(path.c_str());
    PhysicsLayers::instance().useDefaults();
  }
};

TEST_F(LayersTest, ProjectTableHasDefaultAtZeroAndGroundStartersPassThroughEachOther) {
  PhysicsLayers& t = PhysicsLayers::instance();
  std::string error;
  ASSERT_TRUE(t.load(contentDir() + "/physics/layers.json", &error)) << error;
  EXPECT_EQ(t.name(0), "Default");
  // Aircraft lined up on one runway roll through each other, but not through the ground or others.
  EXPECT_EQ(t.name(kGroundStartLayer), "GroundStart");
  EXPECT_FALSE(t.collides(kGroundStartLayer, kGroundStartLayer));
  EXPECT_TRUE(t.collides(kGroundStartLayer, kDefaultLayer));
  EXPECT_TRUE(t.collides(kGroundStartLayer, nameToLayer("Aircraft")));
  EXPECT_EQ(nameToLayer("Default"), 0);
  EXPECT_EQ(layerToName(2), "Ignore Raycast");
}

TEST_F(LayersTest, LoadsNamesAndIgnoredPairs) {
  // The empty names hold slots 1 and 2, which puts Units at 3 and Shells at 4. A pair may use
  // names or indices.
  write(R"({"layers": ["Default", "", "", "Units", "Shells"], "ignoreCollisions": [["Shells", "Shells"], [3, 0]]})");
  PhysicsLayers& t = PhysicsLayers::instance();
  ASSERT_TRUE(t.load(path));
  EXPECT_EQ(nameToLayer("Shells"), 4);
  EXPECT_EQ(nameToLayer("Nope"), -1);
  // An unknown name adds no bit: 8 | 16 = 24, although nameToLayer gives -1 for it.
  EXPECT_EQ(layerMask({"Units", "Shells", "Nope"}), (1u << 3) | (1u << 4));
  EXPECT_EQ(layerMask(std::vector<std::string>{"Default"}), 1u);
  EXPECT_FALSE(t.collides(4, 4));
  // The file lists this pair once, as [3, 0], yet it must hold in both orders.
  EXPECT_FALSE(t.collides(0, 3));
  EXPECT_FALSE(t.collides(3, 0));
  EXPECT_TRUE(t.collides(3, 4));
  EXPECT_EQ(t.collisionMask(4) & (1u << 4), 0u);
}

TEST_F(LayersTest, BadFilesNameTheFieldAndChangeNothing) {
  struct Case {
    const char* text;
    const char* field;
  } cases[] = {
      {"[1, 2]", "not a JSON object"},
      {R"({"layers": "Default"})", "\"layers\""},
      {R"({"layers": ["Ground"]})", "\"layers\"[0]"},
      {R"({"layers": ["Default", 5]})", "\"layers\"[1]"},
      {R"({"layers": ["Default"], "ignoreCollisions": [["Default", "Ghost"]]})", "\"ignoreCollisions\"[0]"},
      {"{ broken", "not a JSON object"},
  };
  // Each case must fail with both the path and the offending field in the message, and layer 0
  // must still answer as before.
  for (const Case& c : cases) {
    write(c.text);
    std::string error;
    EXPECT_FALSE(PhysicsLayers::instance().load(path, &error)) << c.text;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
    EXPECT_EQ(nameToLayer("Default"), 0);
    EXPECT_TRUE(PhysicsLayers::instance().collides(0, 0));
  }
  std::string error;
  // This file is never written, so the failure comes from opening it, not from parsing.
  EXPECT_FALSE(PhysicsLayers::instance().load(path + ".missing", &error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace
