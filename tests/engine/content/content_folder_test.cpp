// Reading a content folder from disk: which files count, and the layer table beside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/content/content_file.hpp"
#include "engine/core/engine.hpp"
#include "tests/engine/content/content_fixture.hpp"

namespace ab::test {
namespace {

namespace fs = std::filesystem;

// Gives each test a real folder on disk and a registry that knows the fixture types. Tests write
// files into it and then load the whole folder.
class ContentFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("afterburn-content-" + std::to_string(::getpid()));
    // An earlier process with the same id may have left files here, and these would be loaded too.
    fs::remove_all(dir);
    registerTestTypes(registry);
  }
  void TearDown() override { fs::remove_all(dir); }
  void write(const std::string& rel, const std::string& text) {
    fs::create_directories((dir / rel).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a load follows.
    std::ofstream(dir / rel) << text;
  }
  fs::path dir;
  ContentRegistry registry;
};

TEST_F(ContentFolder, ReadsTemplatesAndAssetsButNotScenariosLayersOrOtherFiles) {
  write("physics/layers.json", R"({"layers": ["Default", "", "", "", "Water"], "ignoreCollisions": []})");
  write("units/boat.json", R"({"template": "units/boat", "layer": "Water", "components": [{"type": "Probe", "fields": {"mask": ["Water", "Default"]}}]})");
  write("assets/tuning.json", R"({"asset": "Tuning", "id": "tuning/a"})");
  write("scenarios/duel.json", R"({"entities": []})");
  write("lang/text.csv", "key,en,\r\n");
  // This would be reported as a problem if it were read, so the empty problem list shows that
  // hidden folders are skipped.
  write(".hidden/x.json", "not json");
  auto content = Content::load(registry, dir.string());
  for (auto& p : content->problems()) ADD_FAILURE() << p.line();
  EXPECT_EQ(content->summary(), "1 templates, 1 assets, 0 problems");

  Engine engine;
  Entity* boat = engine.scene().instantiate(*content->findTemplate("units/boat"), Vec3{}, Quat{});
  // "Water" is the fifth name in the layer table, so its number is 4.
  EXPECT_EQ(boat->layer(), 4);
  // A mask has one bit per named layer: bit 4 for "Water" and bit 0 for "Default", 16 + 1 = 17.
  EXPECT_EQ(boat->getComponent<Probe>()->mask.bits, (1u << 4) | 1u);
}

TEST_F(ContentFolder, ProblemsNameFilesRelativeToTheFolder) {
  write("aircraft/bad.json", R"({"template": "bad", "layer": "Water"})");
  auto content = Content::load(registry, dir.string());
  ASSERT_EQ(content->problems().size(), 1u);
  EXPECT_EQ(content->problems()[0].line(), "aircraft/bad.json:/layer: no layer named \"Water\"")
      << "without a layer table only \"Default\" exists";
  // A folder that does not exist gives one problem and still returns a content object.
  EXPECT_EQ(Content::load(registry, (dir / "missing").string())->problems().size(), 1u);
}

TEST_F(ContentFolder, OnlyRegularFilesOfSaneSizeAreReadAndEachIsNamedAsFound) {
  write("good.json", R"({"asset": "Tuning", "id": "tuning/a"})");
  // The .txt ending keeps this file from being read directly; its asset can arrive just through
  // link.json below.
  write("elsewhere/real.txt", R"({"asset": "Tuning", "id": "tuning/b"})");
  ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);  // opening it would block forever
  fs::create_symlink("/dev/zero", dir / "zero.json");         // reading it would never end
  fs::create_symlink(dir / "elsewhere/real.txt", dir / "link.json");
  {
    // Opening the stream creates the file, which resize_file needs; the size is then one byte over
    // the limit.
    std::ofstream big(dir / "big.json");
    fs::resize_file(dir / "big.json", kMaxContentFileBytes + 1);  // sparse: costs no disk
  }
  auto content = Content::load(registry, dir.string());
  std::vector<std::string> lines;
  for (auto& p : content->problems()) lines.push_back(p.line());
  // The whole list is compared, so the order counts too, here by file name, and good.json and
  // link.json must add nothing to it.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "big.json:/: larger than 64 MB",
                       "pipe.json:/: cannot be read (not a regular file)",
                       "zero.json:/: cannot be read (not a regular file)",
                   }));
  EXPECT_NE(content->assetObject("tuning/b"), nullptr) << "a symlink to a regular file is read";
}

}  // namespace
}  // namespace ab::test
