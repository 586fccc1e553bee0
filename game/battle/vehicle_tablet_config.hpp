#pragma once
// `VehicleTabletConfig`: the vehicle catalogue as a content asset, for the scene registry. Same
// content as AircraftList under other names, plus the special units.
#include <string>
#include <vector>

#include "game/battle/aircraft_list.hpp"

namespace ab {
class Content;
class Random;
}  // namespace ab

class VehicleTabletConfig {
 public:
  static constexpr const char* kNamePrefix = "士兵#";

  AircraftTemplates aircrafts;  // rebuilt: ChaGuan, then DaFangKuai
  AircraftTemplates chaguanAircrafts;
  AircraftTemplates dafangkuaiAircrafts;
  AircraftTemplates aircraftsBot;  // rebuilt: ChaGuan, then DaFangKuai
  AircraftTemplates chaguanAircraftsBot;
  AircraftTemplates dafangkuaiAircraftsBot;
  AircraftTemplates specialUnits;
  std::vector<std::string> randomNamesHead;
  std::vector<std::string> randomNamesTail;
  std::vector<std::string> randomNamesFull;
  std::vector<std::string> killedChatNom;
  std::vector<std::string> killedChatChaguan;
  std::vector<std::string> killedChatDafangkaui;
  std::vector<std::string> killedChatCheat;
  std::vector<std::string> killedChatTeamKill;

  void rebuildCombinedLists();
  std::string GetRandomName(ab::Random& random) const;
};

// Rebuilds the combined lists of every loaded catalogue asset; run once right after loading.
void rebuildVehicleTablets(ab::Content& content);
