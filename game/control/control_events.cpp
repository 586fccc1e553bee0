// Control's widget events and the pointer handlers of the drag surface and the on-screen stick.
#include <cmath>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/control/camera1.hpp"
#include "game/control/control.hpp"
#include "game/control/control_links.hpp"
#include "game/core/fpp.hpp"
#include "game/flight/nfm.hpp"

namespace {

const ab::PointerEvent* pointerOf(const std::any& a) { return std::any_cast<ab::PointerEvent>(&a); }

// Pushing the knob up dives; inside the dead band an axis gives nothing.
float stickAxis(float units, float deadBand, float positive) {
  // The output is all or nothing: with a band of 25, 24.9 gives 0 and 25 gives the full value.
  if (std::abs(units) < deadBand) return 0;
  return units >= 0 ? positive : -positive;
}

}  // namespace

// Widgets send their names here, and a name selects at most one branch. `c` and `radar` are null
// when no controller or radar is bound, and their commands are then dropped. Some branches call
// Button again to reuse another name's handling.
void Control::Button(const std::string& fid) {
  const std::string_view e = fid;
  PilotControls* c = controls();
  PilotRadarControls* radar = radarControls();
  if (e == "Fire") {
    if (c) c->SetFire(true);
  } else if (e == "Fire_End") {
    if (c) c->SetFire(false);
  } else if (e == "Launch_Missile") {
    if (c) c->LaunchMissile(kMissileCoolDown);
  } else if (e == "Flare_Hold") {
    launchFlareHold();
  } else if (e == "Flare_Hold_End") {
    endFlareHold();
    Button("LeftSide_Busy_End");
  } else if (e == "Switch_Weapon") {
    if (c) c->SwitchWeapon(QenPSP::SelectWeapon::nonSelect);
  } else if (e == "Switch_Flap") {
    flapCycle();
  } else if (e == "Switch_Gear") {
    toggleGear();
  } else if (e == "Throttle_Change_Value") {
    NFM* f = flightModel();
    // A hidden or disabled slider is not read, so its old value cannot replace a throttle set
    // elsewhere.
    if (f && throttle && throttle->isActiveAndEnabled()) f->inputThrottle = throttle->value();
  } else if (e == "Radar") {
    scanAndHandTarget();
  } else if (e == "ce_radarEvent_TrySwitchMode") {
    if (radar) radar->SwitchRadarNextMode();
  } else if (e == "ce_radarEvent_TrySwitchScanAngle") {
    if (radar) radar->SwitchRadarScanAngle();
  } else if (e == "ce_radarEvent_TrySwitchTdcTarget") {
    if (radar) radar->SwitchRadarTdcTarget();
  } else if (e == "ce_radarEvent_TryLock") {
    radarLock();
  } else if (e == "MissileView") {
    missileView(true);
  } else if (e == "MissileView_End") {
    missileView(false);
  } else if (e == "Zoom") {
    camera1::zoom = !camera1::zoom;
  } else if (e == "Spectator_Next_Target") {
    SwitchTarget(1, true);
  } else if (e == "Spectator_Prev_Target") {
    SwitchTarget(-1, true);
  } else if (e == "change_loadout_apply") {
    if (weaponSelectMenu)
      QenPSP::Fpp::secoWeaponType(static_cast<QenPSP::LoadingSecoWeaponType>(weaponSelectMenu->value()));
  } else if (e == "ce_sfcDragScreen_aim_start") {
    // Only in Player focus does a drag steer the aim; while a missile or another unit is watched,
    // it turns the view instead.
    if (cameraFocusMode != CameraFocus::Player) {
      Button("ce_sfcDragScreen_freeView_start");
    } else {
      movementRate = 1;
      // Puts the sight back on the held direction before free view ends; otherwise the next update
      // would copy the free-look direction into the aim.
      if (sightTransform) sightTransform->transform().setRotation(ab::Quat::lookRotation(lastSightDirectivity));
      freeView = false;
    }
  } else if (e == "ce_sfcDragScreen_freeView_start") {
    // With a sensitivity of 0.2, a 10 pixel drag gives 10 at this rate and 2 while aiming.
    movementRate = 5;
    freeView = true;
  } else if (e == "ce_sfcRawInput_Climb") {
    inputValue.x = 1;
  } else if (e == "ce_sfcRawInput_Dive") {
    inputValue.x = -1;
    ab::log::debug(fid);
  } else if (e == "ce_sfcRawInput_RollLeft") {
    inputValue.z = -1;
    ab::log::debug(fid);
  } else if (e == "ce_sfcRawInput_RollRight") {
    inputValue.z = 1;
    ab::log::debug(fid);
  } else if (e == "ce_sfcRawInput_RollEnd") {
    inputValue.z = 0;
  } else if (e == "ce_sfcRawInput_PitchEnd") {
    inputValue.x = 0;
    inputValue.z = 0;
  } else if (e == "JoyStick_Drag") {
    ab::Input* in = input();
    if (!in || !joyStick) return;
    // The capture radius is in layout units; touches come in screen pixels.
    const auto* ui = engine().service<ab::UiSystem>();
    // A scale factor of 1.5 turns the 60 units into 90 pixels.
    const float radius = kStickCapture * (ui ? ui->scaleFactor() : 1.0f);
    for (const ab::Touch& t : in->touches()) {
      const ab::Vec2 d = t.position - joyStick->screenPosition();
      // The knob's position is read again for each touch, so with several touches the later ones
      // are measured from where the knob has just moved.
      if (d.x * d.x + d.y * d.y <= radius * radius) joyStick->setScreenPosition(t.position);
    }
  } else if (e == "JoyStick_Drop") {
    if (joyStick) joyStick->setLocalPosition({0, 0});
  } else if (e == "ce_sfcJoyStickInput_End") {
    if (joyStick) joyStick->setLocalPosition({0, 0});
    // touchFlight reads this every frame, so without the reset the last deflection would go on
    // steering.
    touchPadMovementDelta = {};
  }
  // "Throttle", "Throttle_End", "Launch_Flare", "Void", "LeftSide_Busy_End", "RightSide_Busy_End"
  // and any other name: nothing.
}

void Control::SfcScreenDragEvent(const std::any& event) {
  const ab::PointerEvent* p = pointerOf(event);
  if (!p || !(p->dragging || p->kind == ab::PointerEventKind::Drag)) return;
  // Held until update uses and clears it in touch mode.
  movementDelta = p->delta * (QenPSP::Fpp::touchScreenSensitivity() * movementRate);
}

void Control::SfcScreenRawInputEvent(const std::any& event) {
  const ab::PointerEvent* p = pointerOf(event);
  if (!p || !joyStick) return;
  // The knob moves first because its local position, read back next, is the pointer's place in
  // layout units, which the dead band is measured in.
  joyStick->setScreenPosition(p->position);
  const ab::Vec2 local = joyStick->localPosition();
  // A knob at (30, -40) gives (1, 0, 1), the same values as the Climb and RollRight events
  // together.
  touchPadMovementDelta = {stickAxis(local.y, kStickDeadBand, -1), 0, stickAxis(local.x, kStickDeadBand, 1)};
}
