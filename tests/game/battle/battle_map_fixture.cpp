/*
 * Loads the battle map and generates its height field at most once per process, then hands out
 * references to those shared copies. The heights come from the cached map, so asking for them
 * first loads the map as well.
 */
#include "battle_map_fixture.hpp"

#include <gtest/gtest.h>

#include "engine/content/content.hpp"
#include "game/battle/map_file.hpp"
#include "game/battle/map_generator.hpp"

namespace battle_test {
namespace {

battle::MapDescription loadShippedMap() {
  std::vector<std::string> problems;
  auto map = battle::loadMapFile(ab::findContentDir(), battle::kBattleMapFile, battle::kBattleMapId, &problems);
  for (const std::string& p : problems) ADD_FAILURE() << p;
  // A failed load gives an empty map, which shippedMap() then keeps: the problems fail only the
  // test that asked first.
  return map ? *map : battle::MapDescription{};
}

}  // namespace

const battle::MapDescription& shippedMap() {
  static const battle::MapDescription map = loadShippedMap();
  return map;
}

const battle::HeightMap& shippedHeights() {
  static const battle::HeightMap heights = battle::generateHeightMap(shippedMap());
  return heights;
}

}  // namespace battle_test
