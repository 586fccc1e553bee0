/*
 * Fills a label from the language table, at start-up or on request.
 */
#include "game/menus/qen_text.hpp"

void QENText::Text(std::string_view key) {
  if (const MluConfig* lang = langConfig.get()) text = lang->Load(key);
}

void QENText::start() {
  ab::Text::start();
  if (!textIndex.empty()) Text(textIndex);
}
