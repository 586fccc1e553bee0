#include "game/battle/vehicle_tablet_config.hpp"

#include "engine/content/content.hpp"

void VehicleTabletConfig::rebuildCombinedLists() {
  aircrafts = combineTeams(chaguanAircrafts, dafangkuaiAircrafts);
  aircraftsBot = combineTeams(chaguanAircraftsBot, dafangkuaiAircraftsBot);
}

std::string VehicleTabletConfig::GetRandomName(ab::Random& random) const {
  return drawBotName(random, randomNamesHead, randomNamesTail, randomNamesFull, kNamePrefix);
}

void rebuildVehicleTablets(ab::Content& content) {
  // The content hands its assets out as const; this runs once, before anyone reads them.
  for (auto& [id, tablet] : content.assetsOf<VehicleTabletConfig>())
    const_cast<VehicleTabletConfig*>(tablet)->rebuildCombinedLists();
}
