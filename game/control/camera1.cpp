/*
 * Each frame flips the shared zoom flag on a key press, then moves fovT towards it and writes the
 * result to the camera. The flag is flipped first, so a press takes effect the same frame.
 */
#include "game/control/camera1.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "game/control/zoom_blend.hpp"
#include "game/core/fpp.hpp"

bool camera1::zoom = false;

void camera1::start() {
  mainCamera = ab::Camera::main(scene());
  if (keyMap) keys_ = KeyMap::build(*keyMap, QenPSP::Fpp::store());
}

void camera1::update() {
  if (ab::Input* in = engine().service<ab::Input>()) {
    actions_.update(*in, keys_);
    if (actions_.down(PlayerAction::Zoom)) zoom = !zoom;
  }
  fovT = zoom_blend::step(fovT, zoom, time().deltaTime, zoomSpeed);
  if (mainCamera) mainCamera->fieldOfView = zoom_blend::fieldOfView(fovT);
}
