#include "game/battle/airfield_buildings.hpp"

namespace battle {

std::vector<BuildingBox> airfieldBuildings(const AirfieldLayout& a) {
  std::vector<BuildingBox> out;
  // A row of hangars behind the apron, doors facing the runway, the tower at the apron's end.
  float rowX = a.apronOffset + a.apronWidth / 2 + kHangarDepth / 2 + 10;
  float rowLength = static_cast<float>(a.hangars) * (kHangarWidth + kHangarGap) - kHangarGap;
  float height = kHangarWall + kHangarRoofRise;
  for (int i = 0; i < a.hangars; ++i) {
    float z = -rowLength / 2 + kHangarWidth / 2 + static_cast<float>(i) * (kHangarWidth + kHangarGap);
    out.push_back({BuildingKind::Hangar, {rowX, height / 2, z}, {kHangarDepth, height, kHangarWidth}});
  }
  float towerX = a.apronOffset + a.apronWidth / 2 + 20, towerZ = a.apronLength / 2 + 60;
  out.push_back({BuildingKind::Tower, {towerX, kTowerHeight / 2, towerZ}, {kTowerWidth, kTowerHeight, kTowerWidth}});
  return out;
}

}  // namespace battle
