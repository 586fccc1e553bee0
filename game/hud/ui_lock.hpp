#pragma once
// `UILock`: a distance label that follows a target on screen, 100 px under its screen point.
#include <string>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"

namespace ab {
class Camera;
class Entity;
}  // namespace ab

class UILock : public ab::Component {
 public:
  ab::Ref<ab::Entity> Target;
  float tgtx = 0, tgty = 0;  // the target's screen point, px from the bottom-left
  std::string strtarget_dis;
  int set = 0;  // the label is drawn only while 0
  ab::Ref<ab::Camera> maincamera1;

 protected:
  void start() override;
  void update() override;
  void onGUI() override;
};
