/*
 * Runs the logger against real files in a fresh temporary folder and reads back what it wrote.
 * Both tests open a log, write to it, close it, then cut the file into lines and pass them through
 * stamped, which separates the varying time from the text that can be compared exactly. The open
 * file, the stderr level and the sinks belong to the whole process, so each test closes the file
 * and undoes its own level or sink along the way.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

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

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Splits "<seconds> [level] text" into its time and the rest; a line of another shape fails.
struct Stamped {
  // Stays at -1 for a line of another shape; the pattern takes no minus sign, so no real stamp can
  // give it.
  double seconds = -1;
  std::string rest;
};
Stamped stamped(const std::string& line) {
  // The time needs exactly three decimals: "1.250 [info] hi" gives 1.25 and "[info] hi".
  static const std::regex shape(R"(^(\d+\.\d{3}) (\[[a-z]+\] .*)$)");
  std::smatch m;
  if (!std::regex_match(line, m, shape)) {
    // Records the failure and carries on, since ASSERT macros cannot be used in a function that
    // returns a value.
    ADD_FAILURE() << "not a stamped log line: " << line;
    return {};
  }
  return {std::stod(m[1]), m[2]};
}

}  // namespace

TEST(LogFile, EachRunKeepsThePreviousLogAsDotOne) {
  std::string dir = (fs::temp_directory_path() / "afterburn-log-XXXXXX").string();
  // mkdtemp overwrites the X characters in place, so dir holds the real folder name from here on.
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const fs::path data = fs::path(dir) / "data";  // not there yet: openFile makes it
  log::setStderrLevel(log::Level::Error);

  for (const char* run : {"first run", "second run", "third run"}) {
    ASSERT_TRUE(log::openFile(data.string()));
    log::info(run);
    log::debug(std::string(run) + " detail");
  }
  log::closeFile();
  // Must reach neither file; an extra line would break the count of three below.
  log::info("after closing");
  log::setStderrLevel(log::Level::Info);

  // Three runs leave two files: the third is current, the second has moved to ".1" and the first
  // is gone.
  for (auto [file, run] : {std::pair{"afterburn.log", "third run"}, std::pair{"afterburn.log.1", "second run"}}) {
    SCOPED_TRACE(file);
    const std::vector<std::string> lines = linesOf(slurp(data / file));
    // The header, the info line and the debug line, which the file gets even with stderr set to
    // Error. The indexes below need this to stop the test.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(std::regex_match(stamped(lines[0]).rest,
                                 std::regex(std::string(R"(\[info\] afterburn )") + AFTERBURN_VERSION +
                                            R"(, \d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC, .+)")))
        << "the file opens with the version, the date and the platform: " << lines[0];
    EXPECT_EQ(stamped(lines[1]).rest, std::string("[info] ") + run);
    EXPECT_EQ(stamped(lines[2]).rest, std::string("[debug] ") + run + " detail");
  }
  EXPECT_FALSE(fs::exists(data / "afterburn.log.2"));

  // Another program in the same folder keeps a file of its own.
  ASSERT_TRUE(log::openFile(data.string(), "afterburn-sim"));
  log::setStderrLevel(log::Level::Error);
  log::info("sim run");
  log::closeFile();
  log::setStderrLevel(log::Level::Info);
  EXPECT_EQ(stamped(linesOf(slurp(data / "afterburn-sim.log")).at(1)).rest, "[info] sim run");
  EXPECT_EQ(stamped(linesOf(slurp(data / "afterburn.log")).at(1)).rest, "[info] third run");
  EXPECT_FALSE(fs::exists(data / "afterburn-sim.log.1"));
  fs::remove_all(dir);
}

TEST(LogLine, CarriesTheTimeSinceTheProgramStartedOnStderrAndInTheFile) {
  std::string dir = (fs::temp_directory_path() / "afterburn-log-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  ASSERT_TRUE(log::openFile(dir));
  std::vector<std::string> sinkLines;
  // The lambda holds sinkLines by reference, so the sink has to be removed before the test
  // returns.
  const int sink = log::addSink([&](log::Level, std::string_view l) { sinkLines.emplace_back(l); });

  const double before = log::secondsSinceStart();
  ::testing::internal::CaptureStderr();
  log::warn("雷达 lost lock");
  const std::string err = ::testing::internal::GetCapturedStderr();
  const double after = log::secondsSinceStart();
  log::removeSink(sink);
  log::closeFile();

  const std::vector<std::string> fileLines = linesOf(slurp(fs::path(dir) / "afterburn.log"));
  ASSERT_EQ(fileLines.size(), 2u);
  for (const std::string& line : {linesOf(err).at(0), fileLines[1]}) {
    SCOPED_TRACE(line);
    const Stamped s = stamped(line);
    EXPECT_EQ(s.rest, "[warn] 雷达 lost lock") << "the text itself stays as written";
    // Printed to the millisecond: the stamp lies within the call, give or take the rounding.
    EXPECT_GE(s.seconds, before - 0.0005);
    EXPECT_LE(s.seconds, after + 0.0005);
  }
  EXPECT_GE(stamped(fileLines[1]).seconds, stamped(fileLines[0]).seconds);
  EXPECT_EQ(sinkLines, std::vector<std::string>{"雷达 lost lock"}) << "sinks get the bare text";
  fs::remove_all(dir);
}
