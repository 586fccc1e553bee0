/*
 * Tells the content registry how the input layer's assets, records, enum and components are named
 * and which members content may fill. Each quoted name is paired with a member pointer, so
 * renaming a member leaves the registered name alone, while altering a string changes the name the
 * registry knows. Members left out keep their C++ initial values until code sets them.
 */
#include "game/control/control_content.hpp"

#include "engine/content/registry.hpp"
#include "engine/audio/audio_source.hpp"
#include "game/control/battle_sound_cues.hpp"
#include "game/control/camera1.hpp"
#include "game/control/camera_f.hpp"
#include "game/control/camera_switcher.hpp"
#include "game/control/control.hpp"
#include "game/control/fix_camera.hpp"
#include "game/control/key_map.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"

void registerControlContent(ab::ContentRegistry& r) {
  r.record<ActionBinding>("ActionBinding")
      .field("action", &ActionBinding::action)
      .field("keys", &ActionBinding::keys)
      .field("pad", &ActionBinding::pad);
  r.asset<KeyMapConfig>("KeyMapConfig")
      .field("bindings", &KeyMapConfig::bindings)
      .field("padDeadZone", &KeyMapConfig::padDeadZone)
      .field("padLookRate", &KeyMapConfig::padLookRate)
      .field("padTriggerPress", &KeyMapConfig::padTriggerPress);

  using F = Control::CameraFocus;
  r.enumeration<F>("Control.CameraFocus", {{"Player", F::Player}, {"Missile", F::Missile}, {"Spectator", F::Spectator}});
  // `player`, `botc` and `playerRadar` are absent here: GetPlayer fills them, and start looks up
  // `spawn_system`. `mainCamera` may be left empty, in which case start takes the scene's main
  // camera.
  r.component<Control>("Control")
      .field("touchScreenRadarControlPad", &Control::touchScreenRadarControlPad)
      .field("sightTransform", &Control::sightTransform)
      .field("cameraTransform", &Control::cameraTransform)
      .field("mainCamera", &Control::mainCamera)
      .field("touchScreenUI", &Control::touchScreenUI)
      .field("tipsUI", &Control::tipsUI)
      .field("joyStick", &Control::joyStick)
      .field("throttle", &Control::throttle)
      .field("weaponSelectMenu", &Control::weaponSelectMenu)
      .field("spectatorUI", &Control::spectatorUI)
      .field("cameraPosition", &Control::cameraPosition)
      .field("movementRate", &Control::movementRate)
      .field("keyMap", &Control::keyMap);

  r.component<camera1>("camera1").field("zoomSpeed", &camera1::zoomSpeed).field("keyMap", &camera1::keyMap);
  r.component<FixCamera>("FixCamera").field("target", &FixCamera::target);
  // `x` and `y` can be given starting orbit angles; `zoom` is not a field, so it begins from its
  // initial false.
  r.component<CameraF>("CameraF")
      .field("target", &CameraF::target)
      .field("x", &CameraF::x)
      .field("y", &CameraF::y)
      .field("zoom_speed", &CameraF::zoom_speed)
      .field("touch_screen", &CameraF::touch_screen)
      .field("fixed_position", &CameraF::fixed_position)
      .field("keyMap", &CameraF::keyMap);
  // `camera` never writes `seting` itself, so the value given here holds until other code changes
  // it. `target_tag` matters only in mode 1.
  r.component<camera>("camera")
      .field("CAM1", &camera::CAM1)
      .field("CAM2", &camera::CAM2)
      .field("CAM1ROT", &camera::CAM1ROT)
      .field("seting", &camera::seting)
      .field("target_tag", &camera::target_tag);
  r.component<CameraFX>("CameraFX");
  r.component<GunSound>("GunSound").field("source", &GunSound::source);
  r.component<LockTone>("LockTone").field("source", &LockTone::source).field("control", &LockTone::control);
  r.component<SeekerTone>("SeekerTone").field("source", &SeekerTone::source).field("control", &SeekerTone::control);
}
