#include "game/battle/map_file.hpp"

#include <fstream>
#include <sstream>

#include "engine/content/content.hpp"
#include "game/battle/battle_content.hpp"

namespace battle {

std::optional<MapDescription> loadMapFile(const std::string& contentDir, const std::string& file, const std::string& id,
                                          std::vector<std::string>* problems) {
  auto report = [&](std::string line) {
    if (problems) problems->push_back(std::move(line));
  };
  std::ifstream in(contentDir + "/" + file);
  if (!in) {
    report(file + ":/: cannot be read from " + contentDir);
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  ab::ContentRegistry registry;
  registerBattleContent(registry);
  auto content = ab::Content::load(registry, std::vector<ab::ContentFile>{{file, text.str()}});
  for (const ab::ContentProblem& p : content->problems()) report(p.line());
  const MapDescription* map = content->asset<MapDescription>(id);
  if (!map) {
    report(file + ":/: no MapDescription \"" + id + "\"");
    return std::nullopt;
  }
  if (!content->ok()) return std::nullopt;
  return *map;
}

}  // namespace battle
