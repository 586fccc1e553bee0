/*
 * Checks how a text label finds its string in a language table: from its key at start, from a key
 * written later, and when label and table are both read from JSON content. The first two tests
 * build the label from a template that points at the fixture's table; the last goes through the
 * content registry, which resolves the table by its id. A start-up lookup shows only after an
 * engine step, while a written key shows at once.
 */
#include <gtest/gtest.h>

#include "engine/app/content_registration.hpp"
#include "game/game_content.hpp"

#include "engine/content/content.hpp"
#include "engine/content/registry.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/ui_content.hpp"
#include "game/core/core_content.hpp"
#include "game/menus/menus_content.hpp"
#include "game/menus/qen_text.hpp"

namespace {

struct QENTextTest : ::testing::Test {
  ab::Engine engine;
  MluConfig table;

  QENTextTest() {
    // The first row names the columns and selectLu picks one of them, so ui_own reads Owned under
    // en. Initialize takes no arguments, so text and language are set before it.
    table.selectTexts = "key,zh_cn,en,\r\nui_own,已拥有,Owned,\r\n";
    table.selectLu = "en";
    table.Initialize();
  }

  QENText* make(std::string textIndex, std::string authored) {
    ab::Template t;
    t.root.add<QENText>([&](QENText& q) {
      q.text = authored;
      q.textIndex = textIndex;
      q.langConfig.ptr = &table;
    });
    return engine.scene().instantiate(t, ab::Vec3{}, ab::Quat{})->getComponent<QENText>();
  }
};

TEST_F(QENTextTest, ShowsItsKeyAtStartAndKeepsAuthoredTextWithoutOne) {
  QENText* keyed = make("ui_own", "authored");
  QENText* plain = make("", "authored");
  EXPECT_EQ(keyed->text, "authored");  // start-up runs in the next update pass
  engine.step();
  EXPECT_EQ(keyed->text, "Owned");
  EXPECT_EQ(plain->text, "authored");
}

TEST_F(QENTextTest, WritingAKeyShowsItsTextOrNull) {
  QENText* label = make("", "");
  label->Text("ui_own");
  EXPECT_EQ(label->text, "Owned");
  label->Text("ui_missing");
  EXPECT_EQ(label->text, "null");
  label->langConfig = {};
  label->Text("ui_own");  // no table: left as it is
  // The table does hold ui_own, so a text that is still null proves that no lookup took place.
  EXPECT_EQ(label->text, "null");
}

TEST(QENTextContent, AuthoredLabelReadsTheTableItNames) {
  ab::ContentRegistry registry;
  ab::registerEngineContent(registry);  // the label's own fields, as at start-up
  registerGameContent(registry);        // the menus' fields name other folders' assets
  auto content = ab::Content::load(
      registry,
      {{"lang/table.json",
        R"({"asset": "MluConfig", "id": "lang/table",
            "fields": {"selectLu": "zh_cn", "selectTexts": "key,zh_cn,en,\r\nui_own,已拥有,Owned,\r\n"}})"},
       {"ui/label.json",
        R"([{"template": "ui/label",
             "components": [{"type": "QENText", "fields": {"langConfig": "lang/table", "textIndex": "ui_own"}}]},
            {"template": "ui/fixed",
             "components": [{"type": "QENText", "fields": {"langConfig": "lang/table", "text": "AFTERBURN"}}]}])"}});
  // Each load problem becomes a failure of its own, so a mistake in the JSON is named here before
  // a missing template stops the test.
  for (const ab::ContentProblem& p : content->problems()) ADD_FAILURE() << p.line();
  const ab::Template* t = content->findTemplate("ui/label");
  ASSERT_NE(t, nullptr);
  ab::Engine engine;
  auto* label = engine.scene().instantiate(*t, ab::Vec3{}, ab::Quat{})->getComponent<QENText>();
  auto* fixed = engine.scene().instantiate(*content->findTemplate("ui/fixed"), ab::Vec3{}, ab::Quat{})->getComponent<QENText>();
  ASSERT_NE(label, nullptr);
  ASSERT_NE(fixed, nullptr);
  engine.step();
  EXPECT_EQ(label->text, "已拥有");
  EXPECT_EQ(fixed->text, "AFTERBURN");  // no key: the authored text stays
}

}  // namespace
