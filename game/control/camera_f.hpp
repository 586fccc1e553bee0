#pragma once
// `CameraF`: a rig turned by the mouse around what it follows, with its own zoom.
#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "game/control/action_input.hpp"
#include "game/control/key_map.hpp"

namespace ab {
class Camera;
}

class CameraF : public ab::Component {
 public:
  static constexpr int kTargetFrameRate = 60;

  ab::Ref<ab::Entity> target;
  float x = 0;  // deg, orbit pitch
  float y = 0;  // deg, orbit yaw
  bool zoom = false;
  float zoom_speed = 0;  // s for a full transition
  float fov_t = 0;
  static ab::Ref<ab::Camera> main_camera;
  bool touch_screen = false;    // the mouse does not turn the rig
  bool fixed_position = false;  // the rig stays where it is
  ab::AssetRef<KeyMapConfig> keyMap;

  void Zoom() { zoom = !zoom; }

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  KeyMap keys_;
  ActionInput actions_;
};
