/*
 * Turns the stored language index into a code from a list and writes it to the table's selectLu.
 * Both public overloads end in SelectLanguage and differ in where the table, the list and the
 * store come from.
 */
#include "game/menus/language_choice.hpp"

#include "engine/content/content.hpp"
#include "engine/storage/store.hpp"
#include "game/core/fpp.hpp"
#include "game/core/mlu_config.hpp"
#include "game/core/settings_keys.hpp"
#include "game/menus/menu_scenes.hpp"
#include "game/menus/meu.hpp"

namespace {

void SelectLanguage(const MluConfig& lang, const std::vector<std::string>& langs, int index) {
  if (index >= 0 && index < int(langs.size())) lang.selectLu = langs[size_t(index)];
}

}  // namespace

void SelectStoredLanguage(const MluConfig& lang, const std::vector<std::string>& langs) {
  // Without a store the first code in the list is chosen.
  const ab::Store* s = QenPSP::Fpp::store();
  SelectLanguage(lang, langs, s ? s->getInt(QenPSP::keys::kLang) : 0);
}

void SelectStoredLanguage(const ab::Content& content, const ab::Store& store) {
  // Each lookup may come back null; the selection then stays unchanged.
  const ab::Template* t = content.findTemplate(kStartMenuTemplate);
  const meu* menu = t ? t->root.prototype<meu>() : nullptr;
  const MluConfig* lang = menu ? menu->langConfig.get() : nullptr;
  // The store is passed in: before a scene runs, the settings helpers may not be bound to it yet.
  if (lang) SelectLanguage(*lang, menu->langs, store.getInt(QenPSP::keys::kLang));
}
