/*
 * Turns typed text into numbers, giving nothing unless the whole text is a number in range.
 */
#include "game/menus/number_text.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

std::optional<int> ParseWholeInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  // "12a" stops at the "a" before the end and is refused, as is a number too large for int.
  if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
  return value;
}

std::optional<float> ParseDecimal(std::string_view text) {
  const std::string s(text);
  const char* begin = s.c_str();
  char* end = nullptr;
  // strtof never resets errno, so an old ERANGE would reject a good number.
  errno = 0;
  const float v = std::strtof(begin, &end);
  if (end == begin || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0') return std::nullopt;
  return v;
}
