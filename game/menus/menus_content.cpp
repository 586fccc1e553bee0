#include "game/menus/menus_content.hpp"

#include "engine/content/content.hpp"
#include "engine/content/registry.hpp"
#include "game/menus/language_check.hpp"
#include "game/menus/qen_dorpdown.hpp"
#include "game/menus/qen_text.hpp"

void registerMenusContent(ab::ContentRegistry& r) {
  auto text = r.component<QENText>("QENText");
  // The label's own fields (text, style) when the interface module declares them.
  if (r.findType(typeid(ab::Text))) text.inherit<ab::Text>();
  text.field("langConfig", &QENText::langConfig).field("textIndex", &QENText::textIndex);

  r.record<QENDorpdown::OptionData>("QENDorpdown.OptionData").field("text", &QENDorpdown::OptionData::text);
  r.component<QENDorpdown>("QENDorpdown")
      .field("dropdown", &QENDorpdown::dropdown)
      .field("option", &QENDorpdown::option);
}

void finishMenusContent(ab::Content& content, const std::string& /*dir*/) {
  for (ab::ContentProblem& p : checkLanguageTables(content)) content.addProblem(std::move(p));
}
