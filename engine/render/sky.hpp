#pragma once
// The sky's look: gradient, fog and the cloud layer's height. One per scene; without one the
// renderer uses these defaults.
#include "engine/core/component.hpp"
#include "engine/math/vec.hpp"

namespace ab {

class Scene;

class Sky : public Component {
 public:
  Color zenith = Color::hex(0x2E6FB8);
  Color horizon = Color::hex(0xBFD6EA);  // also the fog colour
  float cloudAltitude = 2500;  // m
  bool clouds = true;          // also needs the quality level to allow them
  float fogDistance = 0;       // m at which fog is nearly complete; 0 takes the quality's draw distance

  // The scene's first enabled sky, or null.
  static Sky* of(const Scene& scene);

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace ab
