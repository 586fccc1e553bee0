#pragma once
// Text headed for JSON output, which must be UTF-8: names come from file systems and command
// lines, which guarantee nothing.
#include <string>
#include <string_view>

namespace ab {

// `text` with each byte that is not part of valid UTF-8 written as the four characters \xNN.
std::string validUtf8(std::string_view text);

// `text` as a JSON string literal, quotes included: validUtf8, then JSON's escapes.
std::string jsonQuoted(std::string_view text);

}  // namespace ab
