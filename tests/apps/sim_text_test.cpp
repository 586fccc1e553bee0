/*
 * Checks the simulator's text command against the language table in the content folder.
 * LanguageFile splits the CSV with its own small parser, so the expected strings do not depend on
 * the program's reader. The tests go through SimText::text, which starts a new process with a
 * scratch data directory, and then compare exit code, stdout and stderr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/field_value.hpp"
#include "tests/apps/sim_runner.hpp"

using ab::FieldValue;
using ab::test::contains;
using ab::test::readFile;
using ab::test::runSim;
using ab::test::ScratchDir;
using ab::test::shippedContentDir;
using ab::test::SimRun;

namespace {

// The shipped language table read straight from its file: rows end in ",\r\n", cells are
// separated by commas (the table quotes nothing).
struct LanguageFile {
  std::vector<std::vector<std::string>> rows;  // the header row first

  static LanguageFile read() {
    LanguageFile table;
    const std::string text = readFile(shippedContentDir() + "/lang/text.csv");
    const std::string rowEnd = ",\r\n";
    // Text after the last row end is dropped, and an unreadable file gives a table with no rows at
    // all.
    for (size_t pos = 0, end; (end = text.find(rowEnd, pos)) != std::string::npos; pos = end + rowEnd.size()) {
      std::vector<std::string> cells;
      const std::string row = text.substr(pos, end - pos);
      for (size_t f = 0;;) {
        size_t comma = row.find(',', f);
        // The last cell has no comma after it, so it takes the rest of the row; "a,,b" gives "a",
        // "", "b".
        cells.push_back(row.substr(f, comma == std::string::npos ? std::string::npos : comma - f));
        if (comma == std::string::npos) break;
        f = comma + 1;
      }
      table.rows.push_back(std::move(cells));
    }
    return table;
  }
  // Column 0 holds the keys, so the search starts at 1. An unknown language gives -1, which the
  // row.at() calls below turn into an out_of_range exception instead of a stray read.
  int column(const std::string& lang) const {
    for (size_t c = 1; c < rows.at(0).size(); ++c)
      if (rows[0][c] == lang) return static_cast<int>(c);
    return -1;
  }
};

class SimText : public ::testing::Test {
 protected:
  SimRun text(std::vector<std::string> args) {
    // The global option and the command name go in front, so a test lists just what follows
    // "text".
    args.insert(args.begin(), {"--data-dir", data.path(), "text"});
    return runSim(args);
  }
  ScratchDir data;
  LanguageFile table = LanguageFile::read();
};

// The first, a middle and the last interface key of the file, each in both languages.
TEST_F(SimText, InterfaceKeysPrintTheirTextInEachLanguage) {
  std::vector<size_t> interfaceRows;
  for (size_t r = 1; r < table.rows.size(); ++r)
    if (table.rows[r][0].rfind("ui_", 0) == 0) interfaceRows.push_back(r);
  ASSERT_FALSE(interfaceRows.empty()) << "no ui_ keys read from " << shippedContentDir() << "/lang/text.csv";

  // With a single ui_ row all three picks are the same row, which is harmless.
  for (size_t r : {interfaceRows.front(), interfaceRows[interfaceRows.size() / 2], interfaceRows.back()}) {
    const std::vector<std::string>& row = table.rows[r];
    SCOPED_TRACE(row[0]);
    for (const std::string lang : {"en", "zh_cn"}) {
      SimRun run = text({row[0], "--lang", lang});
      EXPECT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(run.out, row.at(table.column(lang)) + "\n") << lang;
    }
  }

  // Without --lang the table asset's own language is used.
  const std::string ownLang =
      FieldValue::parse(readFile(shippedContentDir() + "/lang/language.json"))["fields"]["selectLu"].string();
  // Guards the at() below: the language named by the JSON asset must be a real column, not the key
  // column or -1.
  ASSERT_GE(table.column(ownLang), 1) << ownLang;
  const std::vector<std::string>& first = table.rows[interfaceRows.front()];
  EXPECT_EQ(text({first[0]}).out, first.at(table.column(ownLang)) + "\n");
}

TEST_F(SimText, MissingKeyOrLanguagePrintsNullAndFails) {
  struct Case {
    std::vector<std::string> args;
    std::string inErr;
  };
  const Case cases[] = {
      {{"ui_no_such_key", "--lang", "en"}, "ui_no_such_key"},
      {{"ui_own", "--lang", "fr"}, "fr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[2]);
    SimRun r = text(c.args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "null\n");
    // The quotes make sure the name itself is reported; a bare "fr" could match inside another
    // word.
    EXPECT_TRUE(contains(r.err, "\"" + c.inErr + "\"")) << r.err;
  }
}

TEST_F(SimText, CheckPassesOnTheShippedTable) {
  SimRun r = text({"--check"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Rows counted as the file has them: the header and one per key.
  EXPECT_EQ(r.out, "lang/table: " + std::to_string(table.rows.size()) + " rows, " +
                       std::to_string(table.rows[0].size() - 1) + " languages, 0 problems\n");

  // A key together with --check is a usage error, with exit code 2 to tell it from the 1 of a
  // failed lookup.
  SimRun both = text({"ui_own", "--check"});
  EXPECT_EQ(both.exitCode, 2);
  EXPECT_TRUE(contains(both.err, "Usage:")) << both.err;
}

}  // namespace
