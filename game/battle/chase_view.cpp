/*
 * Remembers the aircraft delivered by the player message and, each late frame, places the main
 * camera relative to its current transform; a frame with no aircraft or no main camera is skipped.
 */
#include "game/battle/chase_view.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "game/battle/summon.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"

ChaseView::ChaseView() {
  on(std::string(summon::kGetPlayerMessage), [this](const std::any& arg) {
    if (auto* const* p = std::any_cast<boom_f*>(&arg)) target = *p;
  });
}

void ChaseView::lateUpdate() {
  const boom_f* plane = target.get();
  ab::Camera* cam = ab::Camera::main(scene());
  if (!plane || !cam) return;
  const UI* label = plane->ui_part.get();
  const float dist = label && label->camera_dis > 0 ? label->camera_dis : kDefaultDistance;
  const ab::Transform& t = plane->transform();
  // At the default distance of 16 the eye sits 16 m back and 4 m up.
  const ab::Vec3 eye = t.position() - t.forward() * dist + ab::Vec3::up() * (dist * kRise);
  cam->transform().setPosition(eye);
  cam->transform().lookAt(t.position() + t.forward() * kLookAhead);
}
