#include "battle_map_fixture.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/content/content.hpp"
#include "game/battle/battle_content.hpp"
#include "game/battle/map_generator.hpp"

namespace battle_test {

battle::MapDescription loadShippedMap() {
  std::string path = ab::findContentDir() + "/" + kMapFile;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  ab::ContentRegistry registry;
  registerBattleContent(registry);
  auto content = ab::Content::load(registry, std::vector<ab::ContentFile>{{kMapFile, text.str()}});
  for (const auto& p : content->problems()) ADD_FAILURE() << p.line();
  const auto* map = content->asset<battle::MapDescription>(kMapId);
  if (!map) {
    ADD_FAILURE() << "no MapDescription " << kMapId << " in " << path;
    return {};
  }
  return *map;
}

const battle::MapDescription& shippedMap() {
  static const battle::MapDescription map = loadShippedMap();
  return map;
}

const battle::HeightMap& shippedHeights() {
  static const battle::HeightMap heights = battle::generateHeightMap(shippedMap());
  return heights;
}

}  // namespace battle_test
