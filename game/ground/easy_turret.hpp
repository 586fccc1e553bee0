#pragma once
// `EasyTurret`: turns pairs of yaw and pitch parts toward a focus point, for looks only.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class EasyTurret : public ab::Component {
 public:
  ab::Ref<ab::Entity> focusPoint;
  std::vector<ab::Ref<ab::Entity>> turretYawParts;
  std::vector<ab::Ref<ab::Entity>> turretPitchParts;  // paired by index with the yaw parts

 protected:
  void fixedUpdate() override;
};
