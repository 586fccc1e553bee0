#include "game/battle/map_generator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/scalar.hpp"
#include "game/battle/terrain_noise.hpp"

namespace battle {
namespace {

constexpr int kHillOctaves = 5;
constexpr int kMountainOctaves = 6;
constexpr int kCoastOctaves = 4;
constexpr float kShoreHeight = 2;       // m, the beach line: dry land starts just above the sea
constexpr float kCorridorSlope = 0.6f;   // rise of the lowered ground per metre outside the corridor

float smoothstep(float e0, float e1, float x) {
  float t = ab::clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Seeds of the separate noise fields, so hills, mountains and shore do not share features.
struct Fields {
  TerrainNoise hills, mountains, coast;
  explicit Fields(uint32_t seed) : hills(seed * 3 + 1), mountains(seed * 3 + 2), coast(seed * 3 + 3) {}
};

float landHeight(const TerrainShape& s, const Fields& f, float x, float z) {
  float hills = f.hills.fbm(x / s.hillScale, z / s.hillScale, kHillOctaves) * 0.5f + 0.5f;
  // Low ground in the middle, where air starts close to the ground (a duel at 100 m) begin.
  const float valley = s.valleyRadius > 0 ? smoothstep(s.valleyRadius, s.valleyRadius + s.valleyBlend, std::hypot(x, z)) : 1.0f;
  float h = s.landBase + s.hillHeight * hills * hills * valley;
  float west = smoothstep(s.mountainStartX, s.mountainFullX, x);
  if (west > 0) {
    float ridge = f.mountains.ridged(x / s.mountainScale, z / s.mountainScale, kMountainOctaves);
    h += s.mountainHeight * west * ridge * ridge;
  }
  return h;
}

float shoreDistance(const TerrainShape& s, const Fields& f, float x, float z) {
  float coastX = s.coastX + s.coastWobble * f.coast.fbm(0.37f, z / s.coastScale, kCoastOctaves);
  return coastX - x;  // positive on land
}

float natural(const TerrainShape& s, const Fields& f, float x, float z) {
  float d = shoreDistance(s, f, x, z);
  if (d < 0) return kShoreHeight - (kShoreHeight - s.seaFloor) * smoothstep(0, s.shelfWidth, -d);
  return kShoreHeight + (landHeight(s, f, x, z) - kShoreHeight) * smoothstep(0, s.beachWidth, d);
}

// Distance from a point to the flat pad of an airfield, in its runway frame; 0 inside.
float padDistance(const AirfieldLayout& a, const RunwayFrame& fr, ab::Vec2 p) {
  float along = fr.along(p), side = fr.side(p);
  float da = std::max({-a.padOverrun - along, along - (a.runwayLength + a.padOverrun), 0.0f});
  float ds = std::max({-a.padLeft - side, side - a.padRight, 0.0f});
  return std::sqrt(da * da + ds * ds);
}

struct Leg {
  ab::Vec2 a, b;       // ground track, (x, z)
  float ha = 0, hb = 0;  // m, the lowest ground allowed at each end
};

// The circuit's legs, with the ground under each held to a share of its height.
std::vector<Leg> circuitLegs(const AirfieldLayout& a) {
  std::vector<Leg> legs;
  for (size_t i = 0; i + 1 < a.landingWaypoints.size(); ++i) {
    ab::Vec3 p = waypointPosition(a, a.landingWaypoints[i]);
    ab::Vec3 q = waypointPosition(a, a.landingWaypoints[i + 1]);
    // Next to the runway the ground stays at or below the field, so no coarse terrain triangle
    // far away rises over the paint.
    auto floorAt = [&](const WaypointSpec& w, const ab::Vec3& at) {
      return w.type == QenPSP::WayPointType::AirfieldRunway ? a.elevation
                                                             : a.elevation + (at.y - a.elevation) * a.circuitClearance;
    };
    float ha = floorAt(a.landingWaypoints[i], p), hb = floorAt(a.landingWaypoints[i + 1], q);
    legs.push_back({{p.x, p.z}, {q.x, q.z}, ha, hb});
  }
  return legs;
}

float legCeiling(const Leg& leg, float corridor, ab::Vec2 p) {
  ab::Vec2 seg = leg.b - leg.a;
  float len2 = seg.sqrLength();
  float t = len2 > 0 ? ab::clamp01(dot(p - leg.a, seg) / len2) : 0;
  float dist = (p - (leg.a + seg * t)).length();
  float floorHeight = leg.ha + (leg.hb - leg.ha) * t;
  return floorHeight + std::max(0.0f, dist - corridor) * kCorridorSlope;
}

}  // namespace

float naturalHeight(const MapDescription& map, float x, float z) {
  return natural(map.terrain, Fields(static_cast<uint32_t>(map.terrain.seed)), x, z);
}

HeightMap generateHeightMap(const MapDescription& map) {
  const TerrainShape& s = map.terrain;
  Fields f(static_cast<uint32_t>(s.seed));
  HeightMap hm;
  hm.columns = hm.rows = std::max(2, s.samples);
  hm.cellSize = s.cellSize;
  float half = hm.width() * 0.5f;
  hm.origin = {-half, -half};
  hm.heights.resize(static_cast<size_t>(hm.columns) * hm.rows);

  struct Field {
    const AirfieldLayout* layout;
    RunwayFrame frame;
    std::vector<Leg> legs;
  };
  std::vector<Field> fields;
  for (const AirfieldLayout& a : map.airfields) fields.push_back({&a, RunwayFrame(a), circuitLegs(a)});

  for (int j = 0; j < hm.rows; ++j) {
    float z = hm.origin.y + static_cast<float>(j) * hm.cellSize;
    for (int i = 0; i < hm.columns; ++i) {
      float x = hm.origin.x + static_cast<float>(i) * hm.cellSize;
      ab::Vec2 p{x, z};
      float h = natural(s, f, x, z);
      for (const Field& fd : fields) {
        for (const Leg& leg : fd.legs) h = std::min(h, legCeiling(leg, fd.layout->circuitCorridor, p));
        float w = 1 - smoothstep(0, fd.layout->blendWidth, padDistance(*fd.layout, fd.frame, p));
        // Exactly the field's elevation on the pad, so the runway is flat to the centimetre.
        if (w >= 1) h = fd.layout->elevation;
        else if (w > 0) h += (fd.layout->elevation - h) * w;
      }
      hm.at(i, j) = h;
    }
  }
  return hm;
}

}  // namespace battle
