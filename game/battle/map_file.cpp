/*
 * Loads one content file into its own ab::Content, turning failures into text lines. loadMapFile
 * builds on this through the header's loadAssetFile template, supplying the registrations a map
 * needs.
 */
#include "game/battle/map_file.hpp"

#include <fstream>
#include <sstream>

#include "game/battle/battle_content.hpp"
#include "game/core/core_content.hpp"

namespace battle {

std::unique_ptr<ab::Content> loadContentFile(const ab::ContentRegistry& registry, const std::string& contentDir,
                                             const std::string& file, std::vector<std::string>* problems) {
  std::ifstream in(contentDir + "/" + file);
  if (!in) {
    if (problems) problems->push_back(file + ":/: cannot be read from " + contentDir);
    // Null means the file could not be opened; content with problems is still returned below, so
    // callers must check ok() themselves.
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto content = ab::Content::load(registry, std::vector<ab::ContentFile>{{file, text.str()}});
  if (problems)
    for (const ab::ContentProblem& p : content->problems()) problems->push_back(p.line());
  return content;
}

std::optional<MapDescription> loadMapFile(const std::string& contentDir, const std::string& file, const std::string& id,
                                          std::vector<std::string>* problems) {
  auto declare = [](ab::ContentRegistry& r) {
    // Core goes first: it brings the shared enumerations.
    registerCoreContent(r);
    registerBattleContent(r);
  };
  return loadAssetFile<MapDescription>(contentDir, file, id, declare, problems);
}

}  // namespace battle
