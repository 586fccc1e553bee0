#pragma once
// A set of physics layers, authored as a list of layer names.
#include <cstdint>

namespace ab {

struct LayerMask {
  uint32_t bits = 0;
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t b) : bits(b) {}
  static constexpr LayerMask all() { return LayerMask{0xFFFFFFFFu}; }
  static constexpr LayerMask of(int layer) { return LayerMask{layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
  constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask{bits | o.bits}; }
  constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace ab
