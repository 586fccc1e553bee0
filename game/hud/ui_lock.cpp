/*
 * Measures the distance from the main camera to the target in update and draws it as text in
 * onGUI. The camera is looked up once, in start, and the text stays empty until a first
 * measurement, which keeps onGUI from drawing early.
 */
#include "game/hud/ui_lock.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/hud/hud_text.hpp"

void UILock::start() {
  if (ab::Entity* e = scene().findWithTag(ab::kMainCameraTag)) maincamera1 = e->getComponent<ab::Camera>();
}

void UILock::update() {
  if (!Target || !maincamera1) return;
  const ab::Vec3 t = Target->transform().position();
  strtarget_dis = hud::fixed(ab::distance(maincamera1->transform().position(), t), 0);
  const ab::Vec3 s = maincamera1->worldToScreenPoint(t);
  tgtx = s.x;
  tgty = s.y;
  transform().setPosition({tgtx, tgty, 0});
}

void UILock::onGUI() {
  if (set != 0 || strtarget_dis.empty()) return;
  ab::UiSystem* ui = ab::UiSystem::of(engine());
  if (!ui) return;
  // The GUI's rectangles are top-left based: 100 px under the target's point.
  const float h = ui->screenSize().y;
  // Flips y: on a 1080 px high screen a target at 600 from the bottom puts the label's top at 580,
  // below the point's own 480.
  ui->gui().label({tgtx - 50, h - (tgty - 100), 100, 100}, strtarget_dis);
}
