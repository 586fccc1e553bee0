#pragma once
// `camera1`: the zoom of the view camera. One zoom flag for the whole game, flipped by the zoom
// key here and by Control's "Zoom" event.
#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "game/control/action_input.hpp"
#include "game/control/key_map.hpp"

namespace ab {
class Camera;
}

class camera1 : public ab::Component {
 public:
  ab::Ref<ab::Camera> mainCamera;
  static bool zoom;
  float zoomSpeed = 0;  // s for a full transition
  float fovT = 0;       // 0 zoomed .. 1 normal
  ab::AssetRef<KeyMapConfig> keyMap;

 protected:
  void start() override;
  void update() override;

 private:
  KeyMap keys_;
  ActionInput actions_;
};
