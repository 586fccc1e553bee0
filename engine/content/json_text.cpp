/*
 * Makes arbitrary bytes fit for JSON. A sequence check walks the text from its front and tells
 * well-formed UTF-8 from stray bytes: the former is copied unchanged, the latter spelled out in
 * hex. Quoting works on that result, so it can escape one char at a time without judging the
 * encoding.
 */
#include "engine/content/json_text.hpp"

#include <cstdio>

namespace ab {

namespace {

// Length of the well-formed UTF-8 sequence at `p`, or 0.
size_t sequenceLength(std::string_view s, size_t p) {
  const auto c = static_cast<unsigned char>(s[p]);
  if (c < 0x80) return 1;
  size_t n = 0;
  unsigned lowest = 0;
  if (c >= 0xC2 && c <= 0xDF) n = 2, lowest = 0x80;
  else if ((c & 0xF0) == 0xE0) n = 3, lowest = 0x800;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, lowest = 0x10000;
  else return 0;
  if (p + n > s.size()) return 0;
  // Strips the length bits from the lead byte: 0xC3 0xA9 gives 3 here, then (3 << 6) | 0x29 = 0xE9
  // below.
  unsigned code = c & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[p + i]);
    if ((b & 0xC0) != 0x80) return 0;
    code = (code << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8 either.
  if (code < lowest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return n;
}

}  // namespace

std::string validUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t p = 0; p < text.size();) {
    if (size_t n = sequenceLength(text, p)) {
      out.append(text.substr(p, n));
      p += n;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[p]));
      out += escaped;
      // Gives up one byte only, so a valid sequence that starts right after a broken one is still
      // found.
      ++p;
    }
  }
  return out;
}

std::string jsonQuoted(std::string_view text) {
  std::string out = "\"";
  for (char ch : validUtf8(text)) {
    const auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"': out += "\\\""; break;
      // Also doubles the backslash of a \xFF written by validUtf8, so a JSON parser reads back
      // those four characters.
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04X", c);
          out += escaped;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

}  // namespace ab
