#pragma once
// `FixCamera`: a follow rig that keeps its camera above the ground. While the rig looks up with
// the ground close under it, the camera is held just below the rig's height; afterwards it goes
// back to the local position it had before.
#include "engine/core/component.hpp"
#include "engine/math/vec.hpp"

namespace ab {
class Camera;
}

class FixCamera : public ab::Component {
 public:
  static constexpr float kGroundRay = 45000.0f;  // m
  static constexpr float kUnderRig = 0.1f;       // m below the rig's height
  static constexpr float kDragTurn = 2.0f;       // deg per unit of mouse axis

  ab::Ref<ab::Entity> target;
  static ab::Ref<ab::Camera> main_camera;
  ab::Vec3 cameraLocalPosition;
  bool groundView = false;
  bool lastGroundView = false;

  // Bound to a screen widget's drag: turns the rig with the mouse axes.
  void OnDrag();

 protected:
  void awake() override;
  void start() override;
  void update() override;
};
