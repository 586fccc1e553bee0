/*
 * Turns a map description and its height map into scene entities under one root: the terrain,
 * airfields with waypoints and buildings, and site markers. buildBattleMap() runs the steps in
 * that order and returns pointers to what it made. Flat `Vec2` points hold world x and z, so their
 * y becomes a z here.
 */
#include "game/battle/battle_map.hpp"
#include "game/battle/airfield_buildings.hpp"

#include <cmath>
#include <string>

#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"

namespace battle {
namespace {

// Yaw from one flat point to another, measured from +z towards +x, hence atan2 with x first: (0,
// 0) to (10, 0) gives 90 degrees. Equal points have no direction and give no turn.
ab::Quat facing(ab::Vec2 from, ab::Vec2 to) {
  ab::Vec2 d = to - from;
  if (d.sqrLength() <= 0) return ab::Quat::identity();
  return ab::Quat::euler(0, std::atan2(d.x, d.y) * ab::kRad2Deg, 0);
}

ab::Entity* buildTerrain(ab::Scene& scene, const HeightMap& hm, ab::Entity* parent, bool withCollider) {
  ab::Entity* e = scene.createEntity(kTerrainName, parent);
  e->setLayer(ab::kDefaultLayer);
  // At y = 0 the collider's heights are world heights. They are written to a separate array, so
  // the shared height map keeps its own values.
  e->transform().setPosition({hm.origin.x, 0, hm.origin.y});
  if (!withCollider) return e;
  std::vector<float> surface(hm.heights.size());
  for (size_t i = 0; i < surface.size(); ++i) surface[i] = surfaceHeight(hm.heights[i]);
  e->addComponent<ab::HeightFieldCollider>()->setHeights(hm.columns, hm.rows, hm.cellSize, std::move(surface));
  return e;
}

// Hangars and the tower are solid, like the ground, so a low pass that hits them is a crash.
void buildBuildings(ab::Scene& scene, const AirfieldLayout& layout, ab::Entity* field) {
  ab::Entity* group = scene.createEntity(kBuildingsName, field);
  int hangar = 0;
  for (const BuildingBox& b : airfieldBuildings(layout)) {
    bool isHangar = b.kind == BuildingKind::Hangar;
    ab::Entity* e = scene.createEntity(isHangar ? "Hangar " + std::to_string(hangar++) : "Tower", group);
    e->setLayer(ab::kDefaultLayer);
    // Local to the airfield, as the group adds no offset of its own. The centre lies half the
    // height up, 9.2 m for an 18.4 m hangar, so the foot of the box rests on the field.
    e->transform().setLocalPosition(b.center);
    e->addComponent<ab::BoxCollider>()->size = b.size;
  }
}

}  // namespace

Airfield* buildAirfield(ab::Scene& scene, const AirfieldLayout& layout, ab::Entity* parent) {
  RunwayFrame fr(layout);
  ab::Entity* e = scene.createEntity(layout.name, parent);
  ab::Vec2 mid = fr.toWorld(layout.runwayLength / 2, 0);
  e->transform().setPositionAndRotation({mid.x, layout.elevation, mid.y}, ab::Quat::euler(0, layout.heading, 0));
  auto* airfield = e->addComponent<Airfield>();
  const auto& specs = layout.landingWaypoints;
  for (size_t i = 0; i < specs.size(); ++i) {
    ab::Entity* w = scene.createEntity("Waypoint " + std::to_string(i), e);
    ab::Vec3 p = waypointPosition(layout, specs[i]);
    // Take-off order sets the heading; the last point looks back along the landing walk.
    ab::Quat r = ab::Quat::euler(0, layout.heading, 0);
    // Entries 0 and 1 keep the runway heading. With five entries, 2 faces 3, 3 faces 4, and 4 has
    // no successor, so it faces 3.
    if (i >= 2 && i + 1 < specs.size()) {
      ab::Vec3 q = waypointPosition(layout, specs[i + 1]);
      r = facing({p.x, p.z}, {q.x, q.z});
    } else if (i >= 2) {
      ab::Vec3 q = waypointPosition(layout, specs[i - 1]);
      r = facing({p.x, p.z}, {q.x, q.z});
    }
    w->transform().setPositionAndRotation(p, r);
    auto* wp = w->addComponent<Waypoint>();
    wp->type = specs[i].type;
    // Added in step with `specs`, so a waypoint has the same index in both lists.
    airfield->landingWaypoints.emplace_back(wp);
  }
  buildBuildings(scene, layout, e);
  return airfield;
}

ab::Vec3 sitePosition(const UnitSite& site, const HeightMap& heights) {
  float y = site.kind == "ship" ? 0 : surfaceHeight(heights.sample(site.position.x, site.position.y));
  return {site.position.x, y, site.position.y};
}

BuiltMap buildBattleMap(ab::Scene& scene, const MapDescription& map, std::shared_ptr<const HeightMap> heights,
                        bool withCollider) {
  BuiltMap out;
  out.heights = std::move(heights);
  out.root = scene.createEntity(map.title.empty() ? "Battle map" : map.title);
  // Without heights nothing can be placed: the result holds the root alone, with null airfields
  // and no sites. The parameter has been moved from, so read `out.heights` from here on.
  if (!out.heights) return out;
  out.terrain = buildTerrain(scene, *out.heights, out.root, withCollider);
  for (const AirfieldLayout& a : map.airfields) {
    Airfield* f = buildAirfield(scene, a, out.root);
    // The first airfield of a team wins. A further one is still built but gets no pointer in the
    // result.
    if (a.team == QenPSP::Team::ChaGuan && !out.chaAirfield) out.chaAirfield = f;
    if (a.team == QenPSP::Team::DaFangKuai && !out.dfkAirfield) out.dfkAirfield = f;
  }
  for (const UnitSite& s : map.sites) {
    ab::Entity* e = scene.createEntity(s.kind + " site", out.root);
    e->setTag(kSiteTag);
    e->transform().setPositionAndRotation(sitePosition(s, *out.heights), ab::Quat::euler(0, s.heading, 0));
    e->addComponent<RespawnPoiot>();
    out.sites.push_back(e);
  }
  return out;
}

}  // namespace battle
