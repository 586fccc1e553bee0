#pragma once
// The passive description of a unit: its tuning asset and the effects and models it shows.
#include <string>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "game/core/qen_psp_enums.hpp"

struct UnitConfig {
  QenPSP::VehicleType unitType = QenPSP::VehicleType::Fighter;
  bool isSpecialUnit = false;
  int destoryScore = 1;
  float cameraOffsetDis = 3;
  float battleRank = 1;
  float hpMax = 100;
  std::string unitModel;
  std::string unitModelShort;
};

class UnitBase : public ab::Component {
 public:
  ab::AssetRef<UnitConfig> config;
  ab::Ref<ab::Entity> effectExplode;
  ab::Ref<ab::Entity> displayModelHD;
  ab::Ref<ab::Entity> displayModelLOD;
};
