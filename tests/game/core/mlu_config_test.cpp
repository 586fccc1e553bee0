/*
 * Checks how MluConfig turns a text table into rows and finds a translation by key and language.
 * Most tests build a parsed table through one helper, then look at the rows or call Load. The key
 * picks the row and the selected language picks the column through the header row. Load answers
 * "null" when the key or the language is not found.
 */
#include <gtest/gtest.h>

#include "game/core/mlu_config.hpp"

namespace {

// Both fields must be set before Initialize, which splits selectTexts into rows.
MluConfig table(std::string source, std::string lang) {
  MluConfig m;
  m.selectTexts = std::move(source);
  m.selectLu = std::move(lang);
  m.Initialize();
  return m;
}

const std::string kExample = "key,zh_cn,en,\r\nui_own,A,B,\r\n";

TEST(MluConfig, LooksUpTheExampleTable) {
  struct Case {
    const char* lang;
    const char* key;
    const char* expected;
  } cases[] = {
      {"en", "ui_own", "B"},
      {"zh_cn", "ui_own", "A"},
      {"en", "ui_missing", "null"},
      {"en", "key", "en"},  // the header row takes part in the search
      {"fr", "ui_own", "null"},
      {"fr", "key", "null"},
      {"en", "UI_OWN", "null"},  // exact, case-sensitive
  };
  for (const Case& c : cases) {
    MluConfig m = table(kExample, c.lang);
    EXPECT_EQ(m.Load(c.key), c.expected) << c.lang << " " << c.key;
  }
}

TEST(MluConfig, RowsEndWithCommaAndLineBreak) {
  MluConfig m = table(kExample, "en");
  ASSERT_EQ(m.texts.size(), 3u);  // the final separator leaves one empty row
  EXPECT_EQ(m.texts[0], (std::vector<std::string>{"key", "zh_cn", "en"}));
  EXPECT_EQ(m.texts[1], (std::vector<std::string>{"ui_own", "A", "B"}));
  EXPECT_EQ(m.texts[2], (std::vector<std::string>{""}));
  // A bare line feed is not a row break: it stays inside the field.
  MluConfig lf = table("key,en,\nui_a,x,\r\n", "en");
  // Only the comma followed by CR and LF separates rows, so this source gives one row of four
  // cells and the empty last one.
  ASSERT_EQ(lf.texts.size(), 2u);
  EXPECT_EQ(lf.texts[0], (std::vector<std::string>{"key", "en", "\nui_a", "x"}));
}

TEST(MluConfig, ShortRowsLeaveCellsAbsentAndLongRowsAreCut) {
  MluConfig m = table("key,zh_cn,en,\r\nshort,only,\r\nlong,a,b,c,d,\r\nlast,x,y", "en");
  ASSERT_EQ(m.texts.size(), 4u);
  EXPECT_EQ(m.texts[1], (std::vector<std::string>{"short", "only"}));
  // The key exists but its row has no cell for "en", which gives an empty string, not the "null"
  // of an unknown key.
  EXPECT_EQ(m.Load("short"), "");
  m.selectLu = "zh_cn";
  EXPECT_EQ(m.Load("short"), "only");
  // The header has three columns, so the cells c and d are dropped.
  EXPECT_EQ(m.texts[2], (std::vector<std::string>{"long", "a", "b"}));
  m.selectLu = "en";
  EXPECT_EQ(m.Load("long"), "b");
  EXPECT_EQ(m.Load("last"), "y");  // no separator after the last row
}

TEST(MluConfig, FirstRowOfADuplicatedKeyWinsAndLanguageChangesApplyAtOnce) {
  MluConfig m = table("key,zh_cn,en,\r\nk,一,one,\r\nk,二,two,\r\n", "en");
  EXPECT_EQ(m.Load("k"), "one");
  // The language is looked up on each Load, so changing it needs no new Initialize.
  m.selectLu = "zh_cn";
  EXPECT_EQ(m.Load("k"), "一");
}

TEST(MluConfig, ATableNeverInitialisedParsesOnFirstLookup) {
  MluConfig m;
  m.selectTexts = kExample;
  m.selectLu = "en";
  EXPECT_EQ(m.Load("ui_own"), "B");
  MluConfig empty;
  empty.selectLu = "en";
  // With no source text there is no header to match, so the lookup must answer "null" instead of
  // failing on an empty table.
  EXPECT_EQ(empty.Load("ui_own"), "null");
}

}  // namespace
