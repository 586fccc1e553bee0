#pragma once
// Reads one map description file on its own, for tools and previews that do not load the whole
// content folder. Problems come back as "file:path: message" lines.
#include <optional>
#include <string>
#include <vector>

#include "game/battle/map_description.hpp"

namespace battle {

inline constexpr const char* kBattleMapFile = "maps/battle.map.json";
inline constexpr const char* kBattleMapId = "maps/battle";

std::optional<MapDescription> loadMapFile(const std::string& contentDir, const std::string& file, const std::string& id,
                                          std::vector<std::string>* problems = nullptr);

}  // namespace battle
