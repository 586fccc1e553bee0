#pragma once
// The language every screen reads through: the code at the stored "lang" index.
#include <string>
#include <vector>

class MluConfig;

// `lang`'s selected language = `langs`[stored "lang"]; an index outside the list keeps it.
void SelectStoredLanguage(const MluConfig& lang, const std::vector<std::string>& langs);
