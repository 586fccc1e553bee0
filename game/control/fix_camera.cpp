/*
 * Turns a camera rig by mouse drag, moves it onto its target and keeps the camera from dipping
 * into the ground when the rig looks up. Each update first measures the ground under the camera,
 * then enters, holds or leaves ground view, and last moves the rig. The flag from the previous
 * frame tells entry and exit apart, which decides when the camera's local position is saved and
 * restored.
 */
#include "game/control/fix_camera.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "game/core/mathp.hpp"

// Static, so all rigs share one camera reference, and the rig that starts last sets it.
ab::Ref<ab::Camera> FixCamera::main_camera;

void FixCamera::awake() {
  on("OnDrag", [this] { OnDrag(); });
}

void FixCamera::start() { main_camera = ab::Camera::main(scene()); }

void FixCamera::OnDrag() {
  const ab::Input* in = engine().service<ab::Input>();
  if (!in) return;
  ab::Vec3 e = transform().localEulerAngles();
  // Upward mouse movement lowers the x angle, which is looking up: an axis value of 1.5 turns the
  // rig by -3 degrees.
  transform().setLocalEulerAngles({e.x - kDragTurn * in->getAxis("Mouse Y"), e.y + kDragTurn * in->getAxis("Mouse X"), e.z});
}

void FixCamera::update() {
  ab::Camera* cam = main_camera.get();
  if (cam) {
    // Stays 0 when there is no physics world or the ray hits nothing, which then counts as ground
    // close by.
    float d = 0;
    if (auto* world = scene().findSystem<ab::PhysicsWorld>()) {
      ab::RaycastHit hit;
      if (world->raycast(cam->transform().position(), ab::Vec3::down(), kGroundRay, ab::layerMask({"Default"}), hit))
        d = hit.distance;
    }
    const float rigHeight = transform().position().y;
    const float pitch = Mathp::Anglefix(transform().localEulerAngles().x);
    groundView = pitch < 0 && d <= rigHeight;
    ab::Transform& ct = cam->transform();
    if (groundView) {
      // Saved only on the frame of entry; on later frames the camera already sits at the held
      // height, and saving that would lose the position to go back to.
      if (!lastGroundView) cameraLocalPosition = ct.localPosition();
      const ab::Vec3 p = ct.position();
      ct.setPosition({p.x, rigHeight - kUnderRig, p.z});
    } else if (lastGroundView) {
      ct.setLocalPosition(cameraLocalPosition);
    }
  }
  lastGroundView = groundView;
  if (target) transform().setPosition(target->transform().position());
}
