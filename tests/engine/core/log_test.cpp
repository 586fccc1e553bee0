#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"

using namespace ab;
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(LogFile, EachRunKeepsThePreviousLogAsDotOne) {
  std::string dir = (fs::temp_directory_path() / "afterburn-log-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const fs::path data = fs::path(dir) / "data";  // not there yet: openFile makes it
  log::setStderrLevel(log::Level::Error);

  for (const char* run : {"first run", "second run", "third run"}) {
    ASSERT_TRUE(log::openFile(data.string()));
    log::info(run);
    log::debug(std::string(run) + " detail");
  }
  log::closeFile();
  log::info("after closing");
  log::setStderrLevel(log::Level::Info);

  EXPECT_EQ(slurp(data / "afterburn.log"), "[info] third run\n[debug] third run detail\n");
  EXPECT_EQ(slurp(data / "afterburn.log.1"), "[info] second run\n[debug] second run detail\n");
  EXPECT_FALSE(fs::exists(data / "afterburn.log.2"));
  fs::remove_all(dir);
}
