/*
 * Turns a pivot entity toward a tagged one each frame and decides which of two camera entities is
 * active. `seting` picks the tag and the rule: mode 0 leaves the active flags to the buttons,
 * while modes 1 and 2 set them on every update. onGUI draws the buttons whose `setup` matches the
 * current mode, and a press goes through showCams as well.
 */
#include "game/control/camera_switcher.hpp"

#include <array>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

constexpr std::string_view kTankTag = "FTANK";
constexpr std::string_view kBillboardTag = "camerabb";
constexpr float kButtonWidth = 0.1f;   // of the screen width
constexpr float kButtonHeight = 0.05f;  // of the screen height

struct SwitchButton {
  int setup;
  const char* label;
  float fx, fy;
  bool cam1, cam2;  // shown after the press
};
constexpr std::array<SwitchButton, 4> kButtons = {{
    {0, "1F", 0.85f, 0.1f, true, false},
    {0, "1A", 0.65f, 0.1f, false, true},
    {1, "2F", 0.85f, 0.3f, false, false},
    {1, "2A", 0.65f, 0.3f, false, true},
}};

}  // namespace

void camera::lookAtTagged(std::string_view tag) {
  ab::Entity* t = scene().findWithTag(tag);
  // With no entity under the tag, the pivot keeps its last rotation.
  if (CAM1ROT && t) CAM1ROT->transform().lookAt(t->transform().position());
}

void camera::showCams(bool cam1, bool cam2) {
  if (CAM1) CAM1->setActive(cam1);
  if (CAM2) CAM2->setActive(cam2);
}

void camera::update() {
  switch (seting) {
    case 0:
      lookAtTagged(kTankTag);
      break;
    case 1: {
      lookAtTagged(target_tag);
      const ab::Input* in = engine().service<ab::Input>();
      // Holding V shows CAM1 and releasing it returns to CAM2; without an input service `v` is
      // false.
      const bool v = in && in->getKey(ab::Key::V);
      showCams(v, !v);
      break;
    }
    case 2:
      lookAtTagged(kBillboardTag);
      showCams(true, false);
      break;
    default:
      break;
  }
}

void camera::onGUI() {
  auto* ui = engine().service<ab::UiSystem>();
  if (!ui) return;
  const ab::Vec2 screen = ui->screenSize();
  for (const SwitchButton& b : kButtons) {
    if (b.setup != seting) continue;
    // On a 1920x1080 screen "1F" starts at (1632, 108) and measures 192 by 54.
    ab::GuiRect r{b.fx * screen.x, b.fy * screen.y, kButtonWidth * screen.x, kButtonHeight * screen.y};
    if (ui->gui().button(r, b.label)) showCams(b.cam1, b.cam2);
  }
}
