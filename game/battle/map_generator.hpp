#pragma once
// Builds the battle map's height field from its description: land with hills, mountains to the
// west, a shore and sea to the east, every airfield flattened and the ground under each
// airfield's circuit kept clear. Pure CPU and deterministic: one seed, one map.
#include "game/battle/height_map.hpp"
#include "game/battle/map_description.hpp"

namespace battle {

HeightMap generateHeightMap(const MapDescription& map);

// The land and sea the map is cut from, at any (x, z), inside the map or beyond its edge; the
// airfields and their circuits are not in it. What the world looks like past the playable map.
float naturalHeight(const MapDescription& map, float x, float z);

}  // namespace battle
