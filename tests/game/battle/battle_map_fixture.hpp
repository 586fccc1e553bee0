#pragma once
// The shipped battle map, read from content once and generated once for every test that needs it.
#include <memory>
#include <string>

#include "game/battle/height_map.hpp"
#include "game/battle/map_description.hpp"

namespace battle_test {

inline constexpr const char* kMapFile = "maps/battle.map.json";
inline constexpr const char* kMapId = "maps/battle";

// Reads the map description from the content folder; fails the calling test on any problem.
battle::MapDescription loadShippedMap();
// The shipped map and its height field, built on first use.
const battle::MapDescription& shippedMap();
const battle::HeightMap& shippedHeights();

}  // namespace battle_test
