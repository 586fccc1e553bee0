#pragma once
// `Control`: the battle's input layer. It turns the player's keys, mouse, game controller and
// on-screen widgets into commands for the player's aircraft, keeps the sight and its steering
// point `aimPosition`, and drives the chase camera rig toward the sight.
#include <string>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "engine/math/quat.hpp"
#include "engine/ui/pointer_event.hpp"
#include "game/control/action_input.hpp"
#include "game/control/aircraft_links.hpp"
#include "game/control/key_map.hpp"
#include "game/pilot/bot_controls.hpp"
#include "game/core/qen_psp_enums.hpp"

namespace ab {
class Camera;
class Dropdown;
class Input;
class RectTransform;
class Slider;
}  // namespace ab
class boom_f;
class NFM;
class PilotControls;
class PilotRadarControls;
class ScoreBoard;
class SpawnSystem;

// Publishes `aimPosition` (PlayerAim) for the player's aircraft controller.
class Control : public PlayerAim {
 public:
  enum class CameraFocus : int32_t { Player = 0, Missile = 1, Spectator = 2 };

  static constexpr float kAimDistance = 5000.0f;        // m ahead of the sight
  static constexpr float kMissileCoolDown = 5.0f;       // s, handed to LaunchMissile
  static constexpr float kFlareRepeat = 1.0f;           // s of holding between flares on the fixed step
  static constexpr float kSlowUpdatePeriod = 0.5f;      // s
  static constexpr float kThrottleStep = 0.01f;         // per frame
  static constexpr float kScanMaxAngle = 60.0f;         // deg off the sight
  static constexpr float kScanMaxDistance = 10000.0f;   // m
  static constexpr float kScanStartBest = 20000.0f;
  static constexpr float kCameraDamp = 5.0f;            // 1/s
  static constexpr float kCameraLookAhead = 500.0f;     // m, SetCamera's look point
  static constexpr float kStickDeadBand = 25.0f;        // units of the knob's travel
  static constexpr float kStickCapture = 60.0f;         // units between a touch and the knob
  static constexpr float kOffsetSpeedCap = 100.0f;      // m/s of velocity the camera offset follows
  static constexpr float kOffsetDivisor = 33.0f;
  static constexpr float kSteepForward = 0.8f;          // |forward.y| above which the camera's up is used
  static constexpr std::string_view kSlowUpdateCall = "SlowUpdate";

  ab::Ref<ab::Entity> target;
  ab::Ref<boom_f> player;
  QenPSP::ControlType controlMode = QenPSP::ControlType::MouseAndKeyboard;
  ab::Vec3 inputValue;
  ab::Ref<ab::Component> playerRadar;  // the radar (EasyRadar, or another PilotRadarControls)
  ab::Ref<ab::Entity> touchScreenRadarControlPad;
  ab::Vec3 lastSightDirectivity{0, 0, 1};
  ab::Ref<ab::Entity> sightTransform;
  ab::Ref<ab::Entity> cameraTransform;
  ab::Ref<ab::Camera> mainCamera;
  bool freeView = false;
  ab::Ref<ab::Entity> touchScreenUI;
  ab::Ref<ab::Entity> tipsUI;
  ab::Ref<ab::RectTransform> joyStick;
  ab::Ref<ab::Component> botc;  // the aircraft controller (bot_controls, or another PilotControls)
  ab::Ref<ab::Slider> throttle;
  ab::Ref<ab::Dropdown> weaponSelectMenu;
  ab::Ref<SpawnSystem> spawn_system;
  int spectatorObjectIndex = 0;
  CameraFocus cameraFocusMode = CameraFocus::Player;
  ab::Ref<ab::Entity> spectatorUI;
  ab::Vec3 cameraPosition;
  bool keepFlareLaunch = false;
  float flareKeepLaunchStep = 0;
  ab::Vec3 touchPadMovementDelta;
  ab::Vec2 movementDelta;
  float movementRate = 1;
  ab::AssetRef<KeyMapConfig> keyMap;  // the default bindings; stored settings override them

  Control();

  void GetPlayer(boom_f* aircraft);
  void SetCamera(float dis);
  void Spectator(int n);
  void SwitchTarget(int n, bool relative);
  void Player_ScanTarget();
  void Button(const std::string& fid);
  void SfcScreenDragEvent(const std::any& event);
  void SfcScreenRawInputEvent(const std::any& event);
  static ab::Quat Damp(const ab::Quat& a, const ab::Quat& b, float lambda, float dt);
  void SlowUpdate();

  // The bindings in use (rebuilt at start from `keyMap` and the settings).
  const KeyMap& keys() const { return keys_; }
  void RebuildKeyMap();
  const ActionInput& actions() const { return actions_; }

  PilotControls* controls() const;
  PilotRadarControls* radarControls() const;
  NFM* flightModel() const;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  void followTarget();
  void touchFlight();
  void keyTable();
  void cameraOffset(ab::Vec3& offset) const;
  void turnSight(float yaw, float pitch);
  void flapCycle();
  void toggleGear();
  void throttleStep(float step);
  void radarLock();
  void launchFlareHold();
  void endFlareHold();
  void missileView(bool on);
  void rebuildWeaponMenu();
  void scanAndHandTarget();
  void applyFocusPause(ab::Input& in);
  int playerIndex(const ab::Entity* e) const;
  int playerCount() const;
  ab::Entity* playerEntityAt(int index) const;
  ab::Entity* aircraftEntity() const;
  ab::Input* input() const;

  KeyMap keys_;
  ActionInput actions_;
  mutable BotControlsPilot pilotLink_;
  mutable EasyRadarControls radarLink_;
  bool pausedByFocus_ = false;
  float timeScaleBeforePause_ = 1;
};
