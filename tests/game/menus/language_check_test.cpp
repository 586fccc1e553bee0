/*
 * Checks the language table checker at three levels: on small tables written in the test, on a
 * content directory with a broken source, and on the shipped content. The small tables go straight
 * to the checker through one helper, and the problem lines that come back are compared whole, so
 * an extra report fails as surely as a missing one. The other two load content first, then resolve
 * the table sources, then run the check, and they gather problems from the loaded content as well
 * as from the checker.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/content.hpp"
#include "engine/content/registry.hpp"
#include "game/core/core_content.hpp"
#include "game/core/mlu_config.hpp"
#include "game/menus/language_check.hpp"
#include "game/menus/text_keys.hpp"

namespace {

// Runs the checker on a table held in memory, with t.csv only as the name in its messages. With no
// keys given, no row is demanded, so a case can test the layout alone.
std::vector<std::string> check(const std::string& source, std::vector<std::string_view> keys = {}) {
  MluConfig table;
  table.selectTexts = source;
  std::vector<std::string> lines;
  for (const ab::ContentProblem& p : checkLanguageTable(table, "t.csv", kShippedLanguages, keys))
    lines.push_back(p.line());
  return lines;
}

// Each row ends in a comma and CR LF; that last comma closes the final field and does not open
// another.
TEST(LanguageCheck, ACompleteTablePasses) {
  EXPECT_EQ(check("key,zh_cn,en,\r\nui_own,已拥有,Owned,\r\n", {"ui_own"}), std::vector<std::string>{});
}

TEST(LanguageCheck, ReportsEachFaultOnItsLine) {
  struct Case {
    const char* source;
    std::vector<std::string_view> keys;
    std::vector<std::string> expected;
  } cases[] = {
      {"key,zh_cn,en,\r\nui_own,A,,\r\n", {}, {"t.csv:line 2: \"ui_own\" has no text in \"en\""}},
      {"key,zh_cn,en,\r\nui_own,A,\r\n", {}, {"t.csv:line 2: \"ui_own\" has no text in \"en\""}},
      {"key,zh_cn,en,\r\nui_own,A,B,C,\r\n", {}, {"t.csv:line 2: \"ui_own\" has 4 fields, the header 3 (a comma inside a text?)"}},
      {"key,zh_cn,en,\r\nk,A,B,\r\nk,C,D,\r\n", {}, {"t.csv:line 3: \"k\" repeats line 2; only the first is used"}},
      {"key,zh_cn,en,\r\n,A,B,\r\n", {}, {"t.csv:line 2: row without a key"}},
      {"key,en,\r\nk,B,\r\n", {}, {"t.csv:line 1: no column for language \"zh_cn\""}},
      {"key,zh_cn,en,\r\n", {"ui_gold"}, {"t.csv:/: no row for \"ui_gold\", which the game looks up"}},
      {"key,zh_cn,en,\r\nui_game_mission_target_get_score,{int} 点,points,\r\n", {},
       {"t.csv:line 2: \"ui_game_mission_target_get_score\" in \"en\" lacks the marker {int}"}},
  };
  for (const Case& c : cases) EXPECT_EQ(check(c.source, c.keys), c.expected) << c.source;
}

// A table that cannot be read as rows says why once, on the line where it shows, instead of a
// missing row for every key.
TEST(LanguageCheck, ASourceThatIsNoTableNamesItsCauseOnce) {
  using namespace std::string_literals;
  // Both keys are demanded, so a checker that carried on after finding the cause would add a
  // missing-row line for each and break the comparison with a single line.
  const std::vector<std::string_view> keys = {"ui_own", "ui_gold"};
  const std::pair<std::string, std::string> cases[] = {
      {"key,zh_cn,en,\nui_own,A,B,\nui_gold,C,D,\n",
       "t.csv:line 1: ends in LF without CR; every line must end in a comma and CR LF (2 more lines like it)"},
      {"key,zh_cn,en,\rui_own,A,B,\rui_gold,C,D,\r",
       "t.csv:line 1: lines end in CR only; every line must end in a comma and CR LF"},
      {"key,zh_cn,en\r\nui_own,A,B,\r\nui_gold,C,D,\r\n",
       "t.csv:line 1: lacks the comma before its CR LF; every line must end in a comma and CR LF"},
      {"key,zh_cn,en,\r\nui_own,A,B,\r\nui_gold,C,D,\n",
       "t.csv:line 3: ends in LF without CR; every line must end in a comma and CR LF"},
      {"\xFF\xFEk\0e\0y\0,\0"s, "t.csv:line 1: the table is UTF-16; it must be UTF-8"},
      {"k\0e\0y\0,\0"s, "t.csv:line 1: the table is UTF-16; it must be UTF-8"},
      {"", "t.csv:/: the table is empty"},
      {"key,zh_cn,en,\r\nui_own,A\0x,B,\r\nui_gold,C,D,\r\n"s, "t.csv:line 2: a NUL byte inside a text"},
      {"key,zh_cn,en,\r\nui_own,A,B,\r\nui_gold,\xC3(,D,\r\n", "t.csv:line 3: not UTF-8 (byte 0xC3)"},
  };
  for (const auto& [source, expected] : cases) EXPECT_EQ(check(source, keys), std::vector<std::string>{expected}) << source;
}

TEST(LanguageCheck, ADirectoryInPlaceOfTheSourceIsOneProblem) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's directory;
  // the removal that follows clears leftovers from an earlier process with the same id.
  const fs::path dir = fs::temp_directory_path() / ("afterburn-lang-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // Creates text.csv itself as a directory, so the path exists but cannot be read as a file.
  fs::create_directories(dir / "lang/text.csv");
  // The unnamed stream is destroyed at the end of this statement, so the file is written and
  // closed before the content loads.
  std::ofstream(dir / "lang/language.json") << R"({"asset": "MluConfig", "id": "lang/table", "fields": {"source": "lang/text.csv"}})";
  ab::ContentRegistry registry;
  registerCoreContent(registry);
  auto content = ab::Content::load(registry, dir.string());
  resolveLanguageSources(*content, dir.string());
  // Joins the checker's problems to those from loading and resolving, so the comparison proves
  // that only one was reported in total.
  for (ab::ContentProblem& p : checkLanguageTables(*content)) content->addProblem(std::move(p));
  std::vector<std::string> lines;
  for (const ab::ContentProblem& p : content->problems()) lines.push_back(p.line());
  EXPECT_EQ(lines, std::vector<std::string>{
                       "lang/text.csv:/: cannot be read (not a regular file) (source of language table \"lang/table\")"});
  fs::remove_all(dir);
}

TEST(LanguageCheck, TheShippedTableHasEveryLanguageAndEveryKeyTheGameUses) {
  const char* env = std::getenv("AFTERBURN_CONTENT_DIR");
  // getenv gives null for an unset variable, which a string cannot be built from, so an empty
  // string stands for no choice.
  std::string dir = ab::findContentDir(env ? env : "");
  ab::ContentRegistry registry;
  registerCoreContent(registry);
  // Only the lang folder is loaded, but the sources are resolved from the content root above it.
  auto content = ab::Content::load(registry, dir + "/lang");
  resolveLanguageSources(*content, dir);
  for (const ab::ContentProblem& p : content->problems()) ADD_FAILURE() << p.line();
  ab::ContentProblems problems = checkLanguageTables(*content);
  for (const ab::ContentProblem& p : problems) ADD_FAILURE() << p.line();
  // Spot check that the table reads as the game reads it.
  auto tables = content->assetsOf<MluConfig>();
  ASSERT_EQ(tables.size(), 1u);
  const MluConfig& table = *tables.front().second;
  // The language can be set even through the const reference, and Load then reads from that
  // column.
  table.selectLu = "zh_cn";
  EXPECT_EQ(table.Load(text_keys::kOwn), "已拥有");
  table.selectLu = "en";
  EXPECT_EQ(table.Load(text_keys::kOwn), "Owned");
}

}  // namespace
