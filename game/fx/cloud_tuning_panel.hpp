#pragma once
// `main`: a debug panel of sliders for the cloud layer's tuning and a swing of the sun, drawn in
// the GUI pass while its entity is active (PanelKey shows it with a key in the battle).
#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "engine/math/vec.hpp"

class LazyClouds;
namespace ab {
class Entity;
}

class main : public ab::Component {
 public:
  static constexpr const char* kCloudsName = "CloudSphere";
  static constexpr const char* kSunName = "Sun";
  static constexpr float kCameraTurnRate = 2;  // deg per second about the vertical
  static constexpr float kSwingDecay = 0.95f;  // share of the light's swing kept per GUI pass
  static constexpr float kLabelX = 25, kSliderX = 200, kRowTop = 25, kRowStep = 25;  // layout units
  static constexpr float kRowWidth = 100, kRowHeight = 30, kFontSize = 14;          // layout units

  ab::Ref<LazyClouds> ls;
  ab::Ref<ab::Entity> mainLight;
  float rotation = 0;  // deg the light turns per GUI pass

  // Where the rows sit, in layout units (px at the interface's reference resolution, scaled
  // with the window height like every widget); the battle's template moves them clear of the HUD.
  ab::Vec2 labelTopLeft{kLabelX, kRowTop};
  float sliderLeft = kSliderX;
  float rowStep = kRowStep;
  float labelWidth = kRowWidth, sliderWidth = kRowWidth, rowHeight = kRowHeight;
  float fontSize = kFontSize;

 protected:
  void start() override;
  void update() override;
  void onGUI() override;
};
