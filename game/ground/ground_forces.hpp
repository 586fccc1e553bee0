#pragma once
// `GroundForces`: which unit template stands on which kind of map site for each team. The battle
// scene's builder hands it the map's sites; it puts one unit on every site it has a template for,
// under its own entity, so the units exist exactly when that entity is active (ground starts).
#include <span>
#include <string>
#include <vector>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "game/core/qen_psp_enums.hpp"

namespace ab {
class Entity;
}

struct GroundUnitChoice {
  std::string kind;  // the site family: "turret", "aa_gun", "missile_site", "tank", "ship"
  QenPSP::Team team = QenPSP::Team::Void;
  ab::TemplateRef unit;
};

// One site as the map builder made it.
struct GroundSite {
  std::string kind;
  QenPSP::Team team = QenPSP::Team::Void;
  ab::Entity* marker = nullptr;  // stands at the site, facing its heading
};

class GroundForces : public ab::Component {
 public:
  std::vector<GroundUnitChoice> units;

  // The nth site of a kind and team takes the nth of its choices, round again when they run out.
  const ab::Template* unitFor(const std::string& kind, QenPSP::Team team, int nth = 0) const;
  // One unit per site with a template; each unit's label gets the site's number so rows differ.
  // Returns the units made, in site order.
  std::vector<ab::Entity*> place(std::span<const GroundSite> sites);
};
