#pragma once
// Each fuzz target defines this one entry point. libFuzzer calls it in a fuzz build; the replay
// main calls it with every file of the kept corpus in a normal one.
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

inline std::string fuzzText(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}
