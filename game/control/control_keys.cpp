// The mouse-and-keyboard table of Control, and the commands keys and widgets share.
#include <algorithm>

#include "engine/core/entity.hpp"
#include "engine/input/input.hpp"
#include "game/combat/unit_health.hpp"
#include "game/control/control.hpp"
#include "game/control/control_links.hpp"
#include "game/flight/nfm.hpp"

using A = PlayerAction;

// Each call moves the flaps one notch: 0 to 0.5, 0.5 to 1, and from 1, or anything above it, back
// to 0. Without a flight model nothing happens.
void Control::flapCycle() {
  if (NFM* f = flightModel()) f->inputFlap = f->inputFlap >= 1 ? 0 : f->inputFlap + 0.5f;
}

void Control::toggleGear() {
  if (NFM* f = flightModel()) f->inputGear = !f->inputGear;
}

// Clamped before the step, so the stored value may sit one step outside 0..1; the flight model limits it.
void Control::throttleStep(float step) {
  // Clamping first keeps a long hold from piling up travel: at full throttle the value rests at 1
  // + step, and the first step down lands on 1 - step at once.
  if (NFM* f = flightModel()) f->inputThrottle = std::clamp(f->inputThrottle, 0.0f, 1.0f) + step;
}

// One command serves as a toggle: a radar already in track goes back to search, otherwise it tries
// to lock.
void Control::radarLock() {
  PilotRadarControls* r = radarControls();
  if (!r) return;
  if (r->InTrackMode()) r->DropTrack();
  else r->SwitchRadarLockAction();
}

// The first flare goes out at once; the flag and the zeroed step counter mark the hold as running
// until endFlareHold clears both.
void Control::launchFlareHold() {
  if (PilotControls* c = controls()) c->LaunchFlare();
  keepFlareLaunch = true;
  flareKeepLaunchStep = 0;
}

void Control::endFlareHold() {
  keepFlareLaunch = false;
  flareKeepLaunchStep = 0;
}

// Safe to repeat with true, as keyTable does each frame the key is held. Switching off turns the
// sight back to the remembered direction before the free view ends.
void Control::missileView(bool on) {
  if (on) {
    cameraFocusMode = CameraFocus::Missile;
    freeView = true;
    return;
  }
  cameraFocusMode = CameraFocus::Player;
  if (sightTransform) sightTransform->transform().setRotation(ab::Quat::lookRotation(lastSightDirectivity));
  freeView = false;
}

// Without aircraft controls the whole table is skipped, tips and view keys included.
void Control::keyTable() {
  PilotControls* c = controls();
  if (!c) return;
  const ActionInput& k = actions_;
  if (k.down(A::LaunchMissile)) c->LaunchMissile(kMissileCoolDown);
  if (k.down(A::ToggleTips) && tipsUI) tipsUI->setActive(!tipsUI->activeSelf());
  if (k.down(A::PrevTarget)) SwitchTarget(-1, true);
  else if (k.down(A::NextTarget)) SwitchTarget(1, true);
  if (k.held(A::MissileView)) missileView(true);
  else if (k.up(A::MissileView)) missileView(false);
  if (k.down(A::Flare)) launchFlareHold();
  else if (k.up(A::Flare)) endFlareHold();

  // One of weapon, flap, gear and scan per frame, in that order of precedence.
  if (k.down(A::SwitchWeapon)) c->SwitchWeapon(QenPSP::SelectWeapon::nonSelect);
  else if (k.down(A::Flap)) flapCycle();
  else if (k.down(A::Gear)) toggleGear();
  else if (k.down(A::ScanTarget)) scanAndHandTarget();

  // When both keys of an axis are held, the first one tested wins, so down beats up. Yaw has the
  // opposite sign to roll: left is +1 for yaw and -1 for roll.
  const float pitch = k.held(A::PitchDown) ? -1.0f : k.held(A::PitchUp) ? 1.0f : 0.0f;
  const float roll = k.held(A::RollLeft) ? -1.0f : k.held(A::RollRight) ? 1.0f : 0.0f;
  const float yaw = k.held(A::YawLeft) ? 1.0f : k.held(A::YawRight) ? -1.0f : 0.0f;
  // Sent every frame, zeros included, because that is what centres the stick once the keys are let
  // go.
  c->SetInputRotate({pitch, yaw, roll});

  if (radarControls()) {
    PilotRadarControls* r = radarControls();
    if (k.down(A::RadarTdcTarget)) r->SwitchRadarTdcTarget();
    if (k.down(A::RadarMode)) r->SwitchRadarNextMode();
    if (k.down(A::RadarScanAngle)) r->SwitchRadarScanAngle();
    if (k.down(A::RadarLock)) radarLock();
  }

  if (k.down(A::FreeLook)) {
    freeView = true;
  } else if (k.held(A::FreeLook)) {
    // Steering during free look moves the remembered direction to the nose, so on release the
    // sight returns to where the aircraft now points. Roll alone does not count, just as it does
    // not override the sight.
    if (pitch != 0 || yaw != 0)
      if (player) lastSightDirectivity = player->entity().transform().forward();
  }
  if (k.up(A::FreeLook)) {
    if (sightTransform) sightTransform->transform().setRotation(ab::Quat::lookRotation(lastSightDirectivity));
    freeView = false;
  }

  // False is sent only on the release frame, so idle frames leave the trigger state alone.
  if (k.held(A::Fire)) c->SetFire(true);
  else if (k.up(A::Fire)) c->SetFire(false);

  if (k.held(A::ThrottleUp)) throttleStep(kThrottleStep);
  else if (k.held(A::ThrottleDown)) throttleStep(-kThrottleStep);
}
