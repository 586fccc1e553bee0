#include "game/menus/language_choice.hpp"

#include "engine/storage/store.hpp"
#include "game/core/fpp.hpp"
#include "game/core/mlu_config.hpp"
#include "game/core/settings_keys.hpp"

void SelectStoredLanguage(const MluConfig& lang, const std::vector<std::string>& langs) {
  const ab::Store* s = QenPSP::Fpp::store();
  const int index = s ? s->getInt(QenPSP::keys::kLang) : 0;
  if (index >= 0 && index < int(langs.size())) lang.selectLu = langs[size_t(index)];
}
