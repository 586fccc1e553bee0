// afterburn-sim roster measures the catalogue, and docs/aircraft.md is that measurement: a table that
// drifted from the aircraft by more than the hangar's 3 % is stale and fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>

#include "tests/apps/sim_runner.hpp"

using ab::test::lines;
using ab::test::readFile;
using ab::test::runSim;
using ab::test::ScratchDir;
using ab::test::shippedContentDir;
using ab::test::SimRun;

namespace {

namespace fs = std::filesystem;

// The table rows (those starting with a vehicle number), each as its numbers in order.
std::vector<std::vector<double>> tableNumbers(const std::string& text) {
  std::vector<std::vector<double>> rows;
  static const std::regex row(R"(^\| \d+ \|)"), number(R"((^|[^\w.-])(-?\d+(\.\d+)?))");
  for (const std::string& line : lines(text)) {
    if (!std::regex_search(line, row)) continue;
    // The id in backticks and the short model carry digits that are names, not figures.
    const std::string figures = std::regex_replace(line, std::regex(R"(\([^|]*`[^`]*`\))"), "");
    std::vector<double> values;
    for (std::sregex_iterator it(figures.begin(), figures.end(), number), end; it != end; ++it)
      values.push_back(std::stod((*it)[2]));
    rows.push_back(values);
  }
  return rows;
}

TEST(SimRoster, TheDocumentedTableIsTheMeasuredOne) {
  ScratchDir data;
  SimRun r = runSim({"--data-dir", data.path(), "roster"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto measured = tableNumbers(r.out);
  ASSERT_EQ(measured.size(), 16u) << r.out;

  const fs::path doc = fs::path(shippedContentDir()).parent_path() / "docs" / "aircraft.md";
  const auto documented = tableNumbers(readFile(doc.string()));
  ASSERT_EQ(documented.size(), measured.size()) << doc << " lists other aircraft: rerun scripts/aircraft-table";
  for (size_t i = 0; i < measured.size(); ++i) {
    SCOPED_TRACE("vehicle " + std::to_string(i));
    ASSERT_EQ(documented[i].size(), measured[i].size());
    for (size_t k = 0; k < measured[i].size(); ++k)
      EXPECT_NEAR(documented[i][k], measured[i][k], 0.5 + 0.03 * std::fabs(measured[i][k]))
          << "figure " << k << " is stale: rerun scripts/aircraft-table";
  }
}

TEST(SimRoster, OneAircraftOrNone) {
  ScratchDir data;
  SimRun one = runSim({"--data-dir", data.path(), "roster", "--aircraft", "aircraft/kestrel", "--json"});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_NE(one.out.find("\"id\": \"aircraft/kestrel\""), std::string::npos) << one.out;
  EXPECT_EQ(one.out.find("aircraft/lancer"), std::string::npos);
  SimRun none = runSim({"--data-dir", data.path(), "roster", "--aircraft", "aircraft/none"});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_NE(none.err.find("not in the player list"), std::string::npos) << none.err;
}

}  // namespace
