#pragma once
// Builds the battle map's height field from its description: land with hills, mountains to the
// west, a shore and sea to the east, every airfield flattened and the ground under each
// airfield's circuit kept clear. Pure CPU and deterministic: one seed, one map.
#include "game/battle/height_map.hpp"
#include "game/battle/map_description.hpp"

namespace battle {

HeightMap generateHeightMap(const MapDescription& map);

}  // namespace battle
