/*
 * Draws sliders that edit the cloud layer live and swing the sun. start() finds both targets by
 * name; onGUI() then writes each slider's value straight into its field, and draws nothing while
 * the UI system or either target is absent.
 */
#include "game/fx/cloud_tuning_panel.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/fx/lazy_clouds.hpp"

namespace {

// The member pointer lets one loop read and write whichever LazyClouds field a row stands for.
struct Row {
  const char* label;
  float LazyClouds::*field;
  float low, high;
};

constexpr Row kRows[] = {
    {"Cloud scattering", &LazyClouds::LS_CloudScattering, 0, 2},
    {"Cloud thickness", &LazyClouds::LS_CloudThickness, 0, 2},
    {"Cloud sharpness", &LazyClouds::LS_CloudSharpness, 0, 4},
    {"Shadow depth", &LazyClouds::LS_ShadowScale, 0, 2},
    {"Cloud intensity", &LazyClouds::LS_CloudIntensity, 0, 10},
    {"Cloud scale", &LazyClouds::LS_CloudScale, 0, 15},
    {"Cloud speed", &LazyClouds::LS_CloudTimeScale, 0, 100},
    {"Distance scale", &LazyClouds::LS_DistScale, 0, 20},
};
constexpr const char* kRotationLabel = "Light rotation";
constexpr float kRotationLow = -1, kRotationHigh = 1;

}  // namespace

void main::start() {
  // The lookups replace whatever ls and mainLight held before, even with null.
  ab::Entity* clouds = scene().find(kCloudsName);
  ls = clouds ? clouds->getComponent<LazyClouds>() : nullptr;
  mainLight = scene().find(kSunName);
  ab::log::debug(std::string("cloud panel: clouds ") + (ls ? kCloudsName : "null") + ", sun " +
                 (mainLight ? kSunName : "null"));
}

void main::update() {
  // Only while a camera is rendering, which frame hooks never see in this engine's frame order.
  if (ab::Camera* cam = ab::Camera::current()) {
    ab::Transform& t = cam->transform();
    t.rotateAround(t.position(), ab::Vec3::up(), kCameraTurnRate * time().deltaTime);
  }
}

void main::onGUI() {
  auto* ui = ab::UiSystem::of(engine());
  LazyClouds* clouds = ls.get();
  ab::Entity* light = mainLight.get();
  if (!ui || !clouds || !light) return;
  ab::Gui& gui = ui->gui();
  // y and rowStep stay in layout units; k is applied only where a widget is placed, so it is never
  // applied twice.
  const float k = ui->scaleFactor();
  ab::TextStyle labelStyle = gui.labelStyle;
  labelStyle.fontSize = fontSize * k;
  float y = labelTopLeft.y;
  auto row = [&](const char* label, float value, float low, float high) {
    gui.label({labelTopLeft.x * k, y * k, labelWidth * k, rowHeight * k}, label, &labelStyle);
    value = gui.horizontalSlider({sliderLeft * k, y * k, sliderWidth * k, rowHeight * k}, value, low, high);
    y += rowStep;
    return value;
  };
  for (const Row& r : kRows) clouds->*r.field = row(r.label, clouds->*r.field, r.low, r.high);
  rotation = row(kRotationLabel, rotation, kRotationLow, kRotationHigh);
  // Turns by the current value on every GUI pass, then shrinks it. A slider let go at 1 deg adds 1
  // + 0.95 + 0.9025 and so on, about 20 deg in all.
  light->transform().rotate(ab::Vec3{1, 0, 0}, rotation, ab::Space::Self);
  rotation *= kSwingDecay;
}
