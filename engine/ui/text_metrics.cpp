/*
 * Decodes UTF-8 one code point at a time; the count and the size estimate both loop over that
 * decoder. It consumes at least one byte a call, so the loops end on malformed text too.
 */
#include "engine/ui/text_metrics.hpp"

#include <algorithm>

namespace ab {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Estimated advances as fractions of the font size.
constexpr float kWideAdvance = 1.0f;    // CJK ideographs, kana, full-width forms
constexpr float kNarrowAdvance = 0.5f;  // Latin, digits, punctuation
constexpr float kSpaceAdvance = 0.3f;
constexpr float kDigitAdvance = 0.55f;  // monospaced digits

bool isWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6);
}

}  // namespace

// Needs i < s.size(), as the first byte is read unchecked.
char32_t nextCodepoint(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  // Continuation bytes that the lead byte asks for; -1 marks a stray continuation byte (0x80 to
  // 0xBF).
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
  if (extra < 0 || b0 > 0xF4) return kReplacement;
  // Keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F: 0x2, then
  // 0x82, then 0x20AC.
  char32_t c = b0 & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so the next call reads it as a lead byte.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return c;
}

int codepointCount(std::string_view s) {
  int n = 0;
  for (size_t i = 0; i < s.size();) {
    nextCodepoint(s, i);
    ++n;
  }
  return n;
}

void popCodepoint(std::string& s) {
  if (s.empty()) return;
  // Steps back over continuation bytes to the lead byte, then cuts from there.
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  s.erase(i);
}

// "ab\nc" at 20 px gives lines of 20 and 10 px, so 20 × 40.
Vec2 estimateTextSize(std::string_view utf8, float fontSize, bool monospaceDigits) {
  float width = 0, line = 0;
  int lines = utf8.empty() ? 0 : 1;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = nextCodepoint(utf8, i);
    if (c == '\n') {
      width = std::max(width, line);
      line = 0;
      ++lines;
      continue;
    }
    float adv = kNarrowAdvance;
    if (c == ' ') adv = kSpaceAdvance;
    else if (isWide(c)) adv = kWideAdvance;
    else if (monospaceDigits && c >= '0' && c <= '9') adv = kDigitAdvance;
    line += adv * fontSize;
  }
  return {std::max(width, line), float(lines) * fontSize};
}

}  // namespace ab
