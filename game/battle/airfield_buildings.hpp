#pragma once
// Where an airfield's hangars and tower stand, as boxes in the airfield entity's frame (x to the
// right of the runway, z along it from its middle, y up from the field). The battle map gives each
// a solid box on the "Default" layer; the look draws them.
#include <string>
#include <vector>

#include "engine/math/vec.hpp"
#include "game/battle/map_description.hpp"

namespace battle {

enum class BuildingKind { Hangar, Tower };

struct BuildingBox {
  BuildingKind kind = BuildingKind::Hangar;
  ab::Vec3 center;  // m, of the whole building, roof included
  ab::Vec3 size;    // m
};

inline constexpr float kHangarWidth = 48;      // m along the runway
inline constexpr float kHangarDepth = 56;      // m across it
inline constexpr float kHangarWall = 10;       // m
inline constexpr float kHangarRoofRise = 8.4f; // m the rounded roof stands above the walls
inline constexpr float kHangarGap = 30;        // m between hangars
inline constexpr float kTowerHeight = 30;      // m, cab and roof included
inline constexpr float kTowerWidth = 8;        // m of the shaft

std::vector<BuildingBox> airfieldBuildings(const AirfieldLayout& layout);

}  // namespace battle
