/*
 * Follows a target's position, turns with the mouse and blends the zoom. The zoom flag can be
 * flipped by the "Zoom" event registered in awake or by the mapped action in update, and the blend
 * then reads it.
 */
#include "game/control/camera_f.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_settings.hpp"
#include "game/control/zoom_blend.hpp"
#include "game/core/fpp.hpp"

ab::Ref<ab::Camera> CameraF::main_camera;

void CameraF::awake() {
  on("Zoom", [this] { Zoom(); });
}

void CameraF::start() {
  if (auto* gfx = engine().service<ab::RenderSettings>()) gfx->setTargetFrameRate(kTargetFrameRate);
  main_camera = ab::Camera::main(scene());
  if (keyMap) keys_ = KeyMap::build(*keyMap, QenPSP::Fpp::store());
}

void CameraF::update() {
  const ab::Input* in = engine().service<ab::Input>();
  if (target && !fixed_position) transform().setPosition(target->transform().position());
  // Touch screens skip only the mouse turn; the rotation below is still written from x and y, and
  // the zoom action still works.
  if (in && !touch_screen) {
    y += in->getAxis("Mouse X");
    x -= in->getAxis("Mouse Y");
  }
  transform().setLocalEulerAngles({x, y, 0});
  if (in) {
    actions_.update(*in, keys_);
    if (actions_.down(PlayerAction::Zoom)) zoom = !zoom;
  }
  fov_t = zoom_blend::step(fov_t, zoom, time().deltaTime, zoom_speed);
  if (main_camera) main_camera->fieldOfView = zoom_blend::fieldOfView(fov_t);
}
