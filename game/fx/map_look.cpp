/*
 * Builds the drawable side of a battle map from its description and generated heights.
 * addMapLook() drives it: sky first, then paving and buildings for each airfield entity found by
 * name, then the terrain renderer, whose palette also colours the far tiles. The mesh makers work
 * in the airfield's own frame and leave placing to its entity.
 */
#include "game/fx/map_look.hpp"

#include <cmath>

#include "engine/core/scene.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sky.hpp"
#include "game/battle/airfield_buildings.hpp"
#include "game/fx/map_look_far.hpp"

namespace maplook {
namespace {

using ab::Color;
using ab::Vec3;

// Paint layers lie a few centimetres apart above the ground so they never fight for depth.
constexpr float kApronLift = 0.12f;    // m
constexpr float kRunwayLift = 0.2f;    // m
constexpr float kMarkingLift = 0.28f;  // m
constexpr float kBlastPad = 60;        // m of paved overrun at each end
constexpr float kCentreDash = 30;      // m
constexpr float kCentreGap = 30;       // m
constexpr float kCentreLineWidth = 0.9f;  // m
constexpr float kEdgeLineWidth = 0.9f;    // m
constexpr int kThresholdBars = 6;         // each side of the centre line
constexpr float kThresholdBarLength = 45; // m
constexpr float kThresholdBarWidth = 1.8f;
// Measured to the middle of the block, so the 60 m of paint runs from 370 to 430 m in.
constexpr float kAimingPoint = 400;       // m from each threshold
constexpr float kAimingLength = 60;       // m
constexpr float kAimingWidth = 9;         // m
constexpr float kTaxiwayWidth = 23;       // m

const Color kAsphalt = Color::hex(0x4A4D50);
const Color kTaxiway = Color::hex(0x5C5F61);
const Color kApron = Color::hex(0x8E8E88);
const Color kPaint = Color::hex(0xF4F4EE);
const Color kHangarPaint = Color::hex(0x9AA39B);
const Color kHangarRoofPaint = Color::hex(0x6E7A72);
const Color kTowerPaint = Color::hex(0xD9D4C7);
const Color kTowerGlassPaint = Color::hex(0x3E6A86);

// A flat rectangle facing up, centred at (x, y, z) with its length along z.
void addQuad(ab::Mesh& m, float x, float y, float z, float width, float length, const Color& c) {
  float hx = width / 2, hz = length / 2;
  uint32_t a = m.addVertex({x - hx, y, z - hz}, Vec3::up(), c);
  uint32_t b = m.addVertex({x - hx, y, z + hz}, Vec3::up(), c);
  uint32_t d = m.addVertex({x + hx, y, z + hz}, Vec3::up(), c);
  uint32_t e = m.addVertex({x + hx, y, z - hz}, Vec3::up(), c);
  // Clockwise seen from above with x right and z up the page.
  m.addTriangle(a, b, d);
  m.addTriangle(a, d, e);
}

void addBox(ab::Mesh& m, const Vec3& centre, const Vec3& size, const Color& c) {
  m.append(ab::makeBox(size, c), ab::Mat4::trs(centre, ab::Quat::identity(), Vec3::one()));
}

}  // namespace

ab::TerrainPalette terrainPalette(const battle::TerrainLook& look) {
  ab::TerrainPalette p;
  p.beachHeight = look.beachHeight;
  p.forestHeight = look.forestHeight;
  p.rockHeight = look.rockHeight;
  p.snowHeight = look.snowHeight;
  p.rockSlope = look.rockSlope;
  p.shallowDepth = look.shallowDepth;
  return p;
}

std::shared_ptr<ab::HeightMap> renderHeights(const battle::HeightMap& heights) {
  auto hm = std::make_shared<ab::HeightMap>();
  hm->width = heights.columns;
  hm->depth = heights.rows;
  hm->cellSize = heights.cellSize;
  // The far tiles flatten their sea at y = 0 too; another level here would leave a step between
  // the two.
  hm->seaLevel = 0;
  hm->heights = heights.heights;
  return hm;
}

ab::Mesh makeRunwayMesh(const battle::AirfieldLayout& a) {
  ab::Mesh m;
  const float half = a.runwayLength / 2;
  const float w = a.runwayWidth;
  addQuad(m, a.apronOffset, kApronLift, 0, a.apronWidth, a.apronLength, kApron);
  addQuad(m, a.taxiwayOffset, kApronLift, 0, kTaxiwayWidth, a.runwayLength, kTaxiway);
  // Links from the runway to the taxiway at both ends and the middle, and from it to the apron.
  float linkWidth = a.taxiwayOffset - w / 2;
  // Each link reaches from the runway's edge to the taxiway's centre line. With an offset of 200 m
  // and a 60 m runway it is 170 m long, centred at x = 115. The outer two sit one taxiway width in
  // from the runway's ends.
  for (float z : {-half + kTaxiwayWidth, 0.0f, half - kTaxiwayWidth})
    addQuad(m, w / 2 + linkWidth / 2, kApronLift, z, linkWidth, kTaxiwayWidth, kTaxiway);
  float apronLink = a.apronOffset - a.apronWidth / 2 - a.taxiwayOffset;
  // Zero or less means the apron already reaches the taxiway's centre line, and there is no gap to
  // pave.
  if (apronLink > 0)
    for (float z : {-a.apronLength / 4, a.apronLength / 4})
      addQuad(m, a.taxiwayOffset + apronLink / 2, kApronLift, z, apronLink, kTaxiwayWidth, kTaxiway);

  // The overrun lengthens only the asphalt. The thresholds stay at -half and +half, which is what
  // the markings below measure from.
  addQuad(m, 0, kRunwayLift, 0, w, a.runwayLength + 2 * kBlastPad, kAsphalt);
  for (float side : {-1.0f, 1.0f}) addQuad(m, side * (w / 2 - 1.5f), kMarkingLift, 0, kEdgeLineWidth, a.runwayLength, kPaint);
  float dashStart = -half + kThresholdBarLength + 20;
  // Dashes start 65 m in, clear of the threshold bars, which end 51 m in. One that would reach the
  // far limit is left out whole: on a 3000 m runway the first starts at -1435 and the last runs
  // from 1385 to 1415.
  for (float z = dashStart; z + kCentreDash < half - kThresholdBarLength - 20; z += kCentreDash + kCentreGap)
    addQuad(m, 0, kMarkingLift, z + kCentreDash / 2, kCentreLineWidth, kCentreDash, kPaint);
  for (float end : {-1.0f, 1.0f}) {
    float zBars = end * (half - 6 - kThresholdBarLength / 2);
    // Spreads the bars of one side between 2.5 m from the centre line and 1.5 m from the runway's
    // edge. A 60 m runway gives 26 / 6 = 4.33 m between bars; below a width of about 29.6 m the
    // 1.8 m bars would overlap.
    float pitch = (w / 2 - 4) / kThresholdBars;
    for (int i = 0; i < kThresholdBars; ++i)
      for (float side : {-1.0f, 1.0f})
        addQuad(m, side * (2.5f + pitch * static_cast<float>(i) + pitch / 2), kMarkingLift, zBars, kThresholdBarWidth,
                kThresholdBarLength, kPaint);
    float zAim = end * (half - kAimingPoint);
    for (float side : {-1.0f, 1.0f})
      addQuad(m, side * (w / 4 + 1), kMarkingLift, zAim, kAimingWidth, kAimingLength, kPaint);
  }
  return m;
}

ab::Mesh makeAirfieldBuildings(const battle::AirfieldLayout& a) {
  ab::Mesh m;
  for (const battle::BuildingBox& b : battle::airfieldBuildings(a)) {
    // Any kind other than Hangar is drawn as a tower, so a new kind needs a branch of its own.
    if (b.kind == battle::BuildingKind::Hangar) {
      Vec3 walls{b.size.x, battle::kHangarWall, b.size.z};
      addBox(m, {b.center.x, battle::kHangarWall / 2, b.center.z}, walls, kHangarPaint);
      // A rounded roof: a cylinder lying across the hangar, its upper half above the walls.
      float radius = b.size.z / 2;
      // The radius is half the hangar's depth, so the roof spans it exactly.
      ab::Mesh roof = ab::makeCylinder(radius, radius, b.size.x, 12, kHangarRoofPaint);
      Vec3 from{b.center.x - b.size.x / 2, battle::kHangarWall, b.center.z};
      // The scale acts before the turn, so it flattens the circle's height to kHangarRoofRise and
      // leaves its width alone; the turn then lays the cylinder along x.
      m.append(roof, ab::Mat4::trs(from, ab::Quat::euler(0, 90, 0), {1, battle::kHangarRoofRise / radius, 1}));
      continue;
    }
    // The tower: a shaft, a glazed cab and its roof.
    float top = b.center.y + b.size.y / 2;
    // The top 6 m hold a 5 m cab and a 1 m roof. With the top at 30, the shaft ends at 24, the cab
    // at 29 and the roof at 30.
    float shaft = top - 6;
    addBox(m, {b.center.x, shaft / 2, b.center.z}, {b.size.x, shaft, b.size.z}, kTowerPaint);
    addBox(m, {b.center.x, shaft + 2.5f, b.center.z}, {b.size.x * 1.5f, 5, b.size.z * 1.5f}, kTowerGlassPaint);
    addBox(m, {b.center.x, top - 0.5f, b.center.z}, {b.size.x * 1.6f, 1, b.size.z * 1.6f}, kTowerPaint);
  }
  return m;
}

ab::TerrainRenderer* addMapLook(ab::Scene& scene, const battle::BuiltMap& built, const battle::MapDescription& map) {
  ab::Sky* sky = ab::Sky::of(scene);
  // A sky already in the scene is reused. With neither a sky nor a map root, fog and backdrop are
  // skipped.
  if (!sky && built.root) sky = built.root->addComponent<ab::Sky>();
  if (sky) {
    sky->fogDistance = map.fogDistance;
    setFarBackdrop(*sky, map);
  }

  for (const battle::AirfieldLayout& a : map.airfields) {
    ab::Entity* field = built.root ? built.root->findChild(a.name) : nullptr;
    if (!field) continue;
    auto* runway = field->addComponent<ab::MeshRenderer>();
    runway->mesh = std::make_shared<ab::Mesh>(makeRunwayMesh(a));
    ab::Entity* buildings = field->findChild(battle::kBuildingsName);
    // Reuses the buildings entity if the map already has one, so the mesh joins whatever else it
    // carries.
    if (!buildings) buildings = scene.createEntity(battle::kBuildingsName, field);
    auto* r = buildings->addComponent<ab::MeshRenderer>();
    r->mesh = std::make_shared<ab::Mesh>(makeAirfieldBuildings(a));
  }

  // Comes after the sky and airfields, so a map without terrain still gets those.
  if (!built.terrain || !built.heights) return nullptr;
  auto* terrain = built.terrain->addComponent<ab::TerrainRenderer>();
  terrain->heightMap = renderHeights(*built.heights);
  terrain->palette = terrainPalette(map.look);
  addFarWorld(scene, built, map, terrain->palette);
  return terrain;
}

}  // namespace maplook
