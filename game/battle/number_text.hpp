#pragma once
// Numbers as the battle's texts show them: the shortest form that reads back the same ("12",
// "12.5", "-37.5").
#include <charconv>
#include <cmath>
#include <string>

inline std::string numberText(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// A whole number truncated toward zero ("1234" for 1234.9), for any float: money can outgrow an int.
inline std::string wholeNumberText(float v) {
  char buf[64];
  // + 0.0 turns the -0 of a small negative into 0.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::trunc(double(v)) + 0.0, std::chars_format::fixed, 0);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}
