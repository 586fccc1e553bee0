#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/content/content.hpp"
#include "engine/content/registry.hpp"
#include "game/core/core_content.hpp"
#include "game/core/mlu_config.hpp"
#include "game/menus/language_check.hpp"
#include "game/menus/text_keys.hpp"

namespace {

std::vector<std::string> check(const std::string& source, std::vector<std::string_view> keys = {}) {
  MluConfig table;
  table.selectTexts = source;
  std::vector<std::string> lines;
  for (const ab::ContentProblem& p : checkLanguageTable(table, "t.csv", kShippedLanguages, keys))
    lines.push_back(p.line());
  return lines;
}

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

TEST(LanguageCheck, TheShippedTableHasEveryLanguageAndEveryKeyTheGameUses) {
  const char* env = std::getenv("AFTERBURN_CONTENT_DIR");
  std::string dir = ab::findContentDir(env ? env : "");
  ab::ContentRegistry registry;
  registerCoreContent(registry);
  auto content = ab::Content::load(registry, dir + "/lang");
  resolveLanguageSources(*content, dir);
  for (const ab::ContentProblem& p : content->problems()) ADD_FAILURE() << p.line();
  ab::ContentProblems problems = checkLanguageTables(*content);
  for (const ab::ContentProblem& p : problems) ADD_FAILURE() << p.line();
  // Spot check that the table reads as the game reads it.
  auto tables = content->assetsOf<MluConfig>();
  ASSERT_EQ(tables.size(), 1u);
  const MluConfig& table = *tables.front().second;
  table.selectLu = "zh_cn";
  EXPECT_EQ(table.Load(text_keys::kOwn), "已拥有");
  table.selectLu = "en";
  EXPECT_EQ(table.Load(text_keys::kOwn), "Owned");
}

}  // namespace
