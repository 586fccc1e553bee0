#pragma once
// The shipped battle map, read from content once and generated once for every test that needs it.
#include "game/battle/height_map.hpp"
#include "game/battle/map_description.hpp"

namespace battle_test {

// The shipped map and its height field, built on first use; problems fail the calling test.
const battle::MapDescription& shippedMap();
const battle::HeightMap& shippedHeights();

}  // namespace battle_test
