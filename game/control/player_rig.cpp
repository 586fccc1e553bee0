/*
 * Gives a battle scene exactly one input rig: it reuses an active Control or creates the rig from
 * its template, then removes competing main cameras and hands the rig to the spawn system and the
 * scoreboard.
 */
#include "game/control/player_rig.hpp"

#include "engine/content/content.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "game/battle/info_bar.hpp"
#include "game/battle/summon.hpp"
#include "game/control/control.hpp"

namespace player_rig {

// Calling it again is harmless while the first rig is active, since that Control is returned
// before anything is changed.
Control* install(ab::Scene& scene, const ab::Content& content) {
  // A scene that brought its own rig (the battle scene names it) keeps that one.
  for (Control* c : scene.findComponents<Control>())
    if (c->entity().activeInHierarchy()) return c;
  const ab::Template* t = content.findTemplate(kTemplate);
  ab::Entity* rig = t ? scene.instantiate(*t, ab::Vec3{}, ab::Quat::identity()) : nullptr;
  auto* control = rig ? rig->getComponent<Control>() : nullptr;
  if (!control) return nullptr;
  // One main camera: the rig's.
  for (ab::Entity* e : scene.findAllWithTag(ab::kMainCameraTag))
    if (!e->transform().isChildOf(rig->transform())) scene.destroy(e);
  // Null when the Control has no camera; the spawn system then keeps its own camera references.
  ab::Camera* cam = control->mainCamera.get();
  if (auto* s = scene.findComponent<summon>()) {
    s->Noobcon = rig;
    if (cam) {
      s->maincamera = cam;
      s->camerabb = &cam->entity();
    }
    control->spawn_system = s;
  }
  if (auto* board = scene.findComponent<InfoBar>()) board->controlSystem = rig;
  return control;
}

}  // namespace player_rig
