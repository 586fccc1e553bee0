/*
 * Aims the parts at the focus point, then keeps one local axis of the turn: y for yaw parts, x for
 * pitch parts.
 */
#include "game/ground/easy_turret.hpp"

#include "engine/core/entity.hpp"

void EasyTurret::fixedUpdate() {
  const ab::Entity* focus = focusPoint.get();
  if (!focus) return;
  const ab::Vec3 at = focus->transform().position();
  for (size_t i = 0; i < turretYawParts.size(); ++i) {
    ab::Entity* yaw = turretYawParts[i].get();
    ab::Entity* pitch = i < turretPitchParts.size() ? turretPitchParts[i].get() : nullptr;
    if (yaw) {
      yaw->transform().lookAt(at);
      yaw->transform().setLocalEulerAngles({0, yaw->transform().localEulerAngles().y, 0});
    }
    // Turned after the yaw part, whose rotation carries along any pitch part mounted on it.
    if (pitch) {
      pitch->transform().lookAt(at);
      pitch->transform().setLocalEulerAngles({pitch->transform().localEulerAngles().x, 0, 0});
    }
  }
}
