#pragma once
// The sun: a directional light shining along its entity's forward axis, plus the ambient light.
#include "engine/core/component.hpp"
#include "engine/math/vec.hpp"

namespace ab {

class Scene;

class Light : public Component {
 public:
  Color color = Color::hex(0xFFF4E0);  // warm white
  float intensity = 1.0f;
  Color ambient = Color::hex(0x6F7F94);  // sky-tinted fill

  Vec3 direction() const;  // where the light travels (world, unit)

  // The first enabled light of the scene; null when there is none.
  static Light* sun(const Scene& scene);

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace ab
