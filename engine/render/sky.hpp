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
  // Scale height of the haze: air thins with altitude, so from high up the ground stays clear
  // far out and the haze gathers at the horizon. 0 keeps the haze even at every altitude.
  float fogHeight = 3000;  // m
  // Open sea at seaLevel wherever nothing else is drawn below the horizon, so the world reaches
  // the horizon past the map's edge and fades into the fog there.
  bool seaBeyond = true;
  Color sea = Color::hex(0x1F4E79);
  float seaLevel = 0;  // m
  // Past the drawn world the open ground below the horizon is land on one side of a straight
  // coast, sea on the other: land where dot(xz, coastNormal) < coastOffset.
  bool landBeyond = false;
  Color land = Color::hex(0x5E8A4C);
  Vec2 coastNormal{1, 0};
  float coastOffset = 0;  // m

  // The scene's first enabled sky, or null.
  static Sky* of(const Scene& scene);

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace ab
