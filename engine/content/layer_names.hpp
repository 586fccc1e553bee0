#pragma once
// The 32 physics layer names content uses for `layer` and layer masks.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/entity.hpp"

namespace ab {

struct LayerNames {
  std::array<std::string, kLayerCount> names;

  // Only "Default" at 0: what content sees when no layer table is found.
  static LayerNames defaults() {
    LayerNames n;
    n.names[0] = "Default";
    return n;
  }
  // -1 when no layer has that name.
  int index(std::string_view name) const {
    for (int i = 0; i < kLayerCount; ++i)
      if (!names[i].empty() && names[i] == name) return i;
    return -1;
  }
};

}  // namespace ab
