#pragma once
// The language every screen reads through: the code at the stored "lang" index.
#include <string>
#include <vector>

namespace ab {
class Content;
class Store;
}
class MluConfig;

// `lang`'s selected language = `langs`[stored "lang"]; an index outside the list keeps it.
void SelectStoredLanguage(const MluConfig& lang, const std::vector<std::string>& langs);
// The same choice for a scene reached without the menus (a quick battle from the command line):
// the start menu's table and list of codes, with the "lang" of `store`.
void SelectStoredLanguage(const ab::Content& content, const ab::Store& store);
