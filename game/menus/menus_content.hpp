#pragma once
// Declares the authored fields of the menu components, and checks the language tables once the
// content is read.
#include <string>

namespace ab {
class Content;
class ContentRegistry;
}  // namespace ab

void registerMenusContent(ab::ContentRegistry& r);

// Adds a content problem for every gap in the language tables (a missing text, a key the game
// asks for that no row holds). Run after resolveLanguageSources.
void finishMenusContent(ab::Content& content, const std::string& dir);
