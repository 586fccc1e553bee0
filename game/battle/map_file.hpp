#pragma once
// Reads one content file on its own, for tools and previews that do not load the whole content
// folder. Problems come back as "file:path: message" lines.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/content.hpp"
#include "game/battle/map_description.hpp"

namespace battle {

inline constexpr const char* kBattleMapFile = "maps/battle.map.json";
inline constexpr const char* kBattleMapId = "maps/battle";

// The file's text through a registry that knows only what `declare` puts in it.
std::unique_ptr<ab::Content> loadContentFile(const ab::ContentRegistry& registry, const std::string& contentDir,
                                             const std::string& file, std::vector<std::string>* problems);

// Asset `id` of type T from one file, or nothing when the file, the asset or any field is wrong.
// `declare` fills the registry, the shared enumerations (registerCoreContent) first.
template <class T>
std::optional<T> loadAssetFile(const std::string& contentDir, const std::string& file, const std::string& id,
                               const std::function<void(ab::ContentRegistry&)>& declare,
                               std::vector<std::string>* problems = nullptr) {
  ab::ContentRegistry registry;
  declare(registry);
  auto content = loadContentFile(registry, contentDir, file, problems);
  const T* asset = content ? content->asset<T>(id) : nullptr;
  if (content && !asset && problems) problems->push_back(file + ":/: no asset \"" + id + "\" of the expected type");
  if (!asset || !content->ok()) return std::nullopt;
  return *asset;
}

std::optional<MapDescription> loadMapFile(const std::string& contentDir, const std::string& file, const std::string& id,
                                          std::vector<std::string>* problems = nullptr);

}  // namespace battle
