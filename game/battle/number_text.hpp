#pragma once
// Numbers as the battle's texts show them: the shortest form that reads back the same ("12",
// "12.5", "-37.5").
#include <charconv>
#include <string>

inline std::string numberText(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}
