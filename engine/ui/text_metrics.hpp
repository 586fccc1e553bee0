#pragma once
// Text sizes. Headless, an estimate from character classes (CJK wide, Latin narrow) so layouts
// work without fonts; the renderer replaces it with the real font's measurement.
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/vec.hpp"

namespace ab {

// Width and height in px of `text` at `fontSize` px, one line (no wrapping; '\n' starts a line).
Vec2 estimateTextSize(std::string_view utf8, float fontSize, bool monospaceDigits = false);

using TextMeasure = std::function<Vec2(std::string_view utf8, float fontSize, bool monospaceDigits)>;

// Decodes one UTF-8 code point at `i` and advances `i`; malformed bytes read as U+FFFD.
char32_t nextCodepoint(std::string_view s, size_t& i);
// Characters (not bytes) in UTF-8 text, for length limits of text fields.
int codepointCount(std::string_view s);
// Removes the last code point of a UTF-8 string (backspace).
void popCodepoint(std::string& s);

}  // namespace ab
