/*
 * Finds a unit template for each site by kind and team and stands an instance on the site's
 * marker. place counts the sites of each pair and passes the count to unitFor, which wraps it over
 * the matching rows.
 */
#include "game/ground/ground_forces.hpp"

#include <map>
#include <utility>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "game/combat/vehicle_identity.hpp"

const ab::Template* GroundForces::unitFor(const std::string& kind, QenPSP::Team team, int nth) const {
  int matches = 0;
  for (const GroundUnitChoice& c : units)
    if (c.kind == kind && c.team == team) ++matches;
  // Also keeps the modulo below from dividing by zero.
  if (matches == 0) return nullptr;
  // With 3 matches, nth 4 gives 1, the second matching row.
  int wanted = nth % matches;
  for (const GroundUnitChoice& c : units)
    if (c.kind == kind && c.team == team && wanted-- == 0) return c.unit.get();
  return nullptr;
}

std::vector<ab::Entity*> GroundForces::place(std::span<const GroundSite> sites) {
  std::vector<ab::Entity*> out;
  std::map<std::pair<std::string, QenPSP::Team>, int> seen;  // sites of each kind and team so far
  for (size_t i = 0; i < sites.size(); ++i) {
    const GroundSite& s = sites[i];
    // The count rises even if the site is then skipped.
    const ab::Template* t = unitFor(s.kind, s.team, seen[{s.kind, s.team}]++);
    if (!t || !s.marker) continue;
    ab::Entity* unit = scene().instantiate(*t, &entity());
    if (!unit) continue;
    unit->transform().setPositionAndRotation(s.marker->transform().position(), s.marker->transform().rotation());
    // Numbered by place in the whole list, so skipped sites leave gaps.
    if (UI* label = unit->getComponent<UI>()) label->name += " " + std::to_string(i + 1);
    out.push_back(unit);
  }
  return out;
}
