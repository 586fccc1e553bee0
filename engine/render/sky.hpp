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
  // Open sea at seaLevel wherever nothing else is drawn below the horizon, so the world reaches
  // the horizon past the map's edge and fades into the fog there.
  bool seaBeyond = true;
  Color sea = Color::hex(0x1F4E79);
  float seaLevel = 0;  // m

  // The scene's first enabled sky, or null.
  static Sky* of(const Scene& scene);

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace ab
