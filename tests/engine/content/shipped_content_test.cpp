// The content folder that ships with the game loads with every registration and has no problems.
#include <gtest/gtest.h>

#include "tests/scenario/scenario_content.hpp"

namespace ab {
namespace {

TEST(ShippedContent, LoadsWithoutProblems) {
  const Content& content = shippedContent();
  for (const ContentProblem& p : content.problems()) ADD_FAILURE() << p.line();
  EXPECT_NE(content.findTemplate("test/probe"), nullptr) << "read from " << content.dir();
}

}  // namespace
}  // namespace ab

#ifdef AFTERBURN_HAS_GAME_CONTENT
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/content/content_file.hpp"

namespace ab {
namespace {

namespace fs = std::filesystem;

// Values that would pass as well-formed but break the game later, each in a copy of the shipped
// folder; every one must be a problem at its file and JSON path.
TEST(ShippedContent, ValuesThatMakeNoSenseAreProblemsAtTheirField) {
  struct Case {
    const char* file;
    const char* pattern;      // regex on the file's text; "" removes the file
    const char* replacement;
    std::string expected;     // the start of the problem line
  };
  const Case cases[] = {
      {"maps/flat_field.json", R"("cellSize": \d+)", R"("cellSize": 0)", "maps/flat_field.json:/fields/cellSize: 0 is out of range"},
      {"maps/flat_field.json", R"("size": \d+)", R"("size": 4e7)", "maps/flat_field.json:/fields/size: 4e+07 is out of range"},
      {"maps/flat_field.json", "", "", "maps/flat_field.json:/: missing: no FlatField asset \"maps/flat_field\""},
      {"aircraft/kestrel.json", R"("landingGears": \[[^\]]*\])", R"("landingGears": [])",
       "aircraft/kestrel.json:/components/1/fields/landingGears: needs at least 1 entry, has 0"},
      {"aircraft/kestrel.json", R"("mass": \d+)", R"("mass": -5)", "aircraft/kestrel.json:/components/0/fields/mass: -5 is out of range"},
      {"aircraft/kestrel.json", R"("hp_max": \d+)", R"("hp_max": 0)", "aircraft/kestrel.json:/components/"},
      {"aircraft/kestrel.json", R"("thrust": \d+)", R"("thrust": 0)", "aircraft/kestrel.json:/components/1/fields/thrust: 0 is out"},
      {"catalogue/vehicles.json", R"("chaguanAircrafts": \[[^\]]*\])", R"("chaguanAircrafts": [])",
       "catalogue/vehicles.json:/fields/chaguanAircrafts: needs at least 1 entry, has 0"},
  };
  const fs::path shipped = findContentDir();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.replacement);
    const fs::path dir = fs::temp_directory_path() / ("afterburn-shipped-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(shipped, dir, fs::copy_options::recursive);
    const fs::path file = dir / c.file;
    if (*c.pattern) {
      std::string text;
      ASSERT_EQ(readContentFile(file.string(), text), "");
      const std::string changed = std::regex_replace(text, std::regex(c.pattern), c.replacement,
                                                     std::regex_constants::format_first_only);
      ASSERT_NE(changed, text);
      std::ofstream(file, std::ios::binary | std::ios::trunc) << changed;
    } else {
      fs::remove(file);
    }
    ContentStartup startup;
    startup.registerMore = registerGameContent;
    startup.finish = finishGameContent;
    auto content = loadContent(dir.string(), startup);
    std::string all;
    bool found = false;
    for (const ContentProblem& p : content->problems()) {
      all += p.line() + "\n";
      found = found || p.line().rfind(c.expected, 0) == 0;
    }
    EXPECT_TRUE(found) << "expected " << c.expected << "\ngot:\n" << all;
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace ab
#endif
