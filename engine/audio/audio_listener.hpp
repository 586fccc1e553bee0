#pragma once
// The ears of the scene; put it on the camera. The last enabled listener wins.
#include "engine/core/component.hpp"

namespace ab {

class AudioListener : public Component {
 protected:
  void lateUpdate() override;
};

}  // namespace ab
