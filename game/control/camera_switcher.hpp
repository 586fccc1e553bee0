#pragma once
// `camera`: switches between two camera entities, with on-screen buttons in the GUI pass, and
// turns the first one's pivot toward a tagged entity. `CameraFX`: an empty effects slot.
#include <string>

#include "engine/core/component.hpp"

class camera : public ab::Component {
 public:
  ab::Ref<ab::Entity> CAM1;
  ab::Ref<ab::Entity> CAM2;
  ab::Ref<ab::Entity> CAM1ROT;
  int seting = 0;  // 0, 1 or 2
  std::string target_tag;

 protected:
  void update() override;
  void onGUI() override;

 private:
  void lookAtTagged(std::string_view tag);
  void showCams(bool cam1, bool cam2);
};

class CameraFX : public ab::Component {};
