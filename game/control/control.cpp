/*
 * Turns player input into aircraft commands and moves the sight, aim point and camera rig each
 * frame. GetPlayer binds an aircraft and stores its controller and radar as plain components,
 * which controls() and radarControls() turn into command interfaces on each call. update samples
 * input first, then places this entity and the rig, sends flight commands, turns the sight, and
 * last derives the aim and damps the rig. The aim is measured from this entity's position, so it
 * must come after followTarget. Pointer events leave their values in members such as
 * `movementDelta` for the next update.
 */
#include "game/control/control.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/storage/store.hpp"
#include "engine/ui/dropdown.hpp"
#include "game/battle/summon.hpp"
#include "game/combat/battle_links.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/control/control_links.hpp"
#include "game/core/fpp.hpp"
#include "game/core/mathp.hpp"
#include "game/core/settings_keys.hpp"
#include "game/flight/nfm.hpp"
#include "game/sensors/easy_radar.hpp"

using QenPSP::ControlType;


namespace {

// The controller the input layer drives flies the player's path (steering to the published aim),
// unless a bot brain sits in the player's seat (soaks, demonstrations): it keeps flying as a bot.
void flyPlayersPath(ab::Component* driven) {
  auto* b = dynamic_cast<bot_controls*>(driven);
  if (!b) return;
  const boom_f* health = b->getComponent<boom_f>();
  const auto* spawns = health ? dynamic_cast<const summon*>(health->spawn_system.get()) : nullptr;
  if (!spawns || !spawns->botFliesPlayer) b->isPlayer = true;
}

constexpr const char* kVoidWeapon = "Void";
constexpr const char* kOpenPauseEvent = "open_msg_window";
constexpr const char* kClosePauseEvent = "close_msg_window";

void setForward(const ab::Ref<ab::Entity>& e, const ab::Vec3& forward) {
  if (e) e->transform().setRotation(ab::Quat::lookRotation(forward));
}

void show(const ab::Ref<ab::Entity>& e, bool on) {
  if (e && e->activeSelf() != on) e->setActive(on);
}

}  // namespace

Control::Control() = default;

void Control::awake() {
  // The pointer form of any_cast gives null for another payload type, so a message with the wrong
  // contents is ignored. The match is exact: a `const char*` does not count as a std::string.
  on("Button", [this](const std::any& a) {
    if (auto* s = std::any_cast<std::string>(&a)) Button(*s);
  });
  on("SfcScreenDragEvent", [this](const std::any& a) { SfcScreenDragEvent(a); });
  on("SfcScreenRawInputEvent", [this](const std::any& a) { SfcScreenRawInputEvent(a); });
  on(std::string(summon::kGetPlayerMessage), [this](const std::any& a) {
    if (auto* p = std::any_cast<boom_f*>(&a)) GetPlayer(*p);
    else if (auto* r = std::any_cast<ab::Ref<boom_f>>(&a)) GetPlayer(r->get());
  });
  on("Spectator", [this](const std::any& a) {
    if (auto* n = std::any_cast<int>(&a)) Spectator(*n);
  });
  on(std::string(kSlowUpdateCall), [this] { SlowUpdate(); });
}

void Control::start() {
  controlMode = ControlType::MouseAndKeyboard;
  if (!mainCamera) mainCamera = ab::Camera::main(scene());
  if (!spawn_system) spawn_system = scene().findComponent<SpawnSystem>();
  RebuildKeyMap();
  // The first call runs at once and schedules the next, which arrives through the handler
  // registered in awake.
  SlowUpdate();
}

void Control::RebuildKeyMap() {
  std::vector<std::string> problems;
  keys_ = keyMap ? KeyMap::build(*keyMap, QenPSP::Fpp::store(), &problems) : KeyMap{};
  for (const std::string& p : problems) ab::log::warn("control: key map: " + p);
}

ab::Input* Control::input() const { return engine().service<ab::Input>(); }

// Prefers a controller that implements PilotControls itself and otherwise wraps bot_controls in
// `pilotLink_`. The wrapper is one shared member, rebound on each such call, so use the pointer at
// once instead of storing it.
PilotControls* Control::controls() const {
  ab::Component* c = botc.get();
  if (!c) return nullptr;
  if (auto* p = dynamic_cast<PilotControls*>(c)) return p;
  if (auto* b = dynamic_cast<bot_controls*>(c)) {
    pilotLink_.bind(b);
    return &pilotLink_;
  }
  return nullptr;
}

PilotRadarControls* Control::radarControls() const {
  ab::Component* r = playerRadar.get();
  if (!r) return nullptr;
  if (auto* p = dynamic_cast<PilotRadarControls*>(r)) return p;
  if (auto* e = dynamic_cast<EasyRadar*>(r)) {
    radarLink_.bind(e);
    return &radarLink_;
  }
  return nullptr;
}

NFM* Control::flightModel() const {
  PilotControls* c = controls();
  return c ? c->PilotFlightModel() : nullptr;
}

ab::Entity* Control::aircraftEntity() const { return player ? &player->entity() : nullptr; }

void Control::GetPlayer(boom_f* aircraft) {
  if (!aircraft) return;
  player = aircraft;
  ab::Entity& e = aircraft->entity();
  transform().setRotation(e.transform().rotation());
  setForward(sightTransform, e.transform().forward());

  botc = nullptr;
  if (auto* p = findLink<PilotControls>(&e)) botc = dynamic_cast<ab::Component*>(p);
  else botc = e.getComponent<bot_controls>();
  playerRadar = nullptr;
  if (auto* r = findLinkInChildren<PilotRadarControls>(&e)) playerRadar = dynamic_cast<ab::Component*>(r);
  else if (EasyRadar* radar = aircraft->radar.get()) playerRadar = radar;
  else playerRadar = e.getComponentInChildren<EasyRadar>();
  show(touchScreenRadarControlPad, static_cast<bool>(playerRadar));

  flyPlayersPath(botc.get());
  if (PilotControls* c = controls()) c->SetTarget(summon::radar_target);
  if (UI* ui = e.getComponent<UI>()) SetCamera(ui->camera_dis);
  cameraFocusMode = CameraFocus::Player;
  rebuildWeaponMenu();
}

void Control::rebuildWeaponMenu() {
  if (!weaponSelectMenu) return;
  PilotControls* c = controls();
  weaponSelectMenu->options.clear();
  // An empty slot still gets an entry, so an option's index stays equal to its weapon enum value;
  // the selection below and change_loadout_apply cast between the two.
  for (int slot = 0; slot < QenPSP::kSecoWeaponTypeCount; ++slot) {
    std::string model = c ? c->SecoWeaponModel(static_cast<QenPSP::LoadingSecoWeaponType>(slot)) : std::string();
    weaponSelectMenu->options.push_back(model.empty() ? kVoidWeapon : model);
  }
  weaponSelectMenu->setValueWithoutNotify(static_cast<int>(QenPSP::Fpp::secoWeaponType()));
  weaponSelectMenu->refreshShownValue();
}

void Control::SetCamera(float dis) {
  // A `dis` of 2 gives (0, 2, -12). It is stored even when there is no camera yet, because update
  // adds the speed offset to it every frame.
  cameraPosition = {0, dis, -6 * dis};
  if (!mainCamera || !cameraTransform) return;
  // From where the frame will put it, so the look point stays ahead of the rig.
  mainCamera->transform().setLocalPosition(cameraPosition);
  const ab::Transform& rig = cameraTransform->transform();
  mainCamera->transform().lookAt(rig.position() + rig.forward() * kCameraLookAhead);
}

void Control::Spectator(int n) {
  if (n > 0) cameraFocusMode = CameraFocus::Spectator;
}

int Control::playerCount() const { return spawn_system ? static_cast<int>(spawn_system->players.size()) : 0; }

int Control::playerIndex(const ab::Entity* e) const {
  if (!spawn_system || !e) return -1;
  const auto& list = spawn_system->players;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] && &list[i]->entity() == e) return static_cast<int>(i);
  return -1;
}

ab::Entity* Control::playerEntityAt(int index) const {
  if (!spawn_system || index < 0 || index >= playerCount()) return nullptr;
  const auto& unit = spawn_system->players[static_cast<size_t>(index)];
  return unit ? &unit->entity() : nullptr;
}

void Control::SwitchTarget(int n, bool relative) {
  const int count = playerCount();
  if (count == 0) return;
  const int i = playerIndex(target.get());
  // A target outside the list has index -1, so a relative step of +1 asks for entry 0. ClampLoop
  // is given the last valid index as its limit, hence count - 1.
  const int index = relative ? Mathp::ClampLoop(n + i, count - 1) : n;
  if (ab::Entity* e = playerEntityAt(index)) target = e;
}

// Picks the unit with the smallest angle to the sight among those in range. A unit 10 deg off at
// 12000 m fails the distance test without lowering `best`, so one 25 deg off at 8000 m still wins.
// When nothing qualifies, `radar_target` keeps its earlier value.
void Control::Player_ScanTarget() {
  if (!spawn_system || !sightTransform) return;
  const ab::Vec3 from = transform().position();
  const ab::Vec3 sight = sightTransform->transform().forward();
  float best = kScanStartBest;
  for (const ab::Ref<boom_f>& unit : spawn_system->players) {
    if (!unit) continue;
    const ab::Vec3 to = unit->entity().transform().position() - from;
    const float a = ab::angle(to, sight);
    if (!(a < best)) continue;
    if (to.length() < kScanMaxDistance && a < kScanMaxAngle && unit.get() != player.get()) {
      best = a;
      summon::radar_target = unit;
    }
  }
}

void Control::scanAndHandTarget() {
  Player_ScanTarget();
  flyPlayersPath(botc.get());
  if (PilotControls* c = controls()) c->SetTarget(summon::radar_target);
}

// The share of the gap closed depends on elapsed time, not on frame count. With lambda 5 and a
// fixed goal, one step of 1/30 s closes about 15.4%; two of 1/60 s each close about 8% of what is
// left, which comes to the same total.
ab::Quat Control::Damp(const ab::Quat& a, const ab::Quat& b, float lambda, float dt) {
  return ab::Quat::slerp(a, b, 1.0f - std::exp(-lambda * dt));
}

void Control::SlowUpdate() {
  if (keepFlareLaunch)
    if (PilotControls* c = controls()) c->LaunchFlare();
  schedule(kSlowUpdateCall, kSlowUpdatePeriod);
}

// Runs beside SlowUpdate, which sends its own flare command while the hold lasts. With a fixed
// step of 0.02 s the timer reaches kFlareRepeat after about 50 steps.
void Control::fixedUpdate() {
  PilotControls* c = controls();
  if (!c || !keepFlareLaunch) return;
  flareKeepLaunchStep += time().fixedDeltaTime;
  if (flareKeepLaunchStep >= kFlareRepeat) {
    c->LaunchFlare();
    flareKeepLaunchStep = 0;
  }
}

void Control::followTarget() {
  switch (cameraFocusMode) {
    case CameraFocus::Spectator: {
      const int i = playerIndex(target.get());
      if (i < 0) {
        // The watched unit left the list or none was chosen, so move on from the last remembered
        // index. With no players, playerEntityAt rejects every index and `target` is unchanged.
        if (ab::Entity* e = playerEntityAt(Mathp::ClampLoop(spectatorObjectIndex + 1, playerCount() - 1))) target = e;
      } else {
        spectatorObjectIndex = i;
      }
      break;
    }
    case CameraFocus::Missile:
      if (player) {
        PilotControls* c = controls();
        ab::Entity* missile = c ? c->GuideMissileEntity() : nullptr;
        target = missile ? missile : aircraftEntity();
      }
      break;
    case CameraFocus::Player:
      if (player) target = aircraftEntity();
      break;
  }
  // This entity stays on the aircraft whatever is being watched, since the aim and the target scan
  // measure from it; only the rig goes to `target`.
  if (ab::Entity* a = aircraftEntity()) transform().setPosition(a->transform().position());
  if (target && cameraTransform) cameraTransform->transform().setPosition(target->transform().position());
  show(spectatorUI, cameraFocusMode == CameraFocus::Spectator);
}

void Control::cameraOffset(ab::Vec3& offset) const {
  ab::Entity* a = aircraftEntity();
  auto* body = a ? a->getComponent<ab::Rigidbody>() : nullptr;
  if (!body || !cameraTransform) return;
  ab::Vec3 v = body->velocity();
  // Flying straight at 220 m/s with the rig aligned, the velocity is cut to 100 and divided by 33,
  // so the camera moves about 3.03 along z.
  if (v.sqrLength() > kOffsetSpeedCap * kOffsetSpeedCap) v = v.normalized() * kOffsetSpeedCap;
  const ab::Vec3 w = v / kOffsetDivisor;
  const ab::Vec3 inRig = cameraTransform->transform().inverseTransformDirection(w);
  const ab::Vec3 inAircraft = a->transform().inverseTransformDirection(w);
  // Sideways and vertical shifts are taken in the rig's frame, but z is the speed along the
  // aircraft's nose, even when the rig looks to the side.
  offset = {inRig.x, inRig.y, inAircraft.z};
}

void Control::touchFlight() {
  PilotControls* c = controls();
  if (!c) return;
  const ab::Vec3 rotate = inputValue.sqrLength() != 0 ? inputValue : touchPadMovementDelta;
  c->SetInputRotate(rotate);
  // Pitch or yaw input in free view moves the aim to the nose, as update does not refresh it from
  // the sight then; roll alone leaves it.
  if (freeView && (rotate.x != 0 || rotate.y != 0))
    if (ab::Entity* a = aircraftEntity()) lastSightDirectivity = a->transform().forward();
}

void Control::turnSight(float yaw, float pitch) {
  if (!sightTransform || !mainCamera) return;
  ab::Transform& sight = sightTransform->transform();
  const ab::Transform& cam = mainCamera->transform();
  // Turning about the camera's axes, not the sight's, keeps the movement matched to the picture
  // when the view is rolled.
  if (pitch != 0) sight.rotate(cam.right(), -pitch, ab::Space::World);
  if (yaw != 0) sight.rotate(cam.up(), yaw, ab::Space::World);
}

void Control::applyFocusPause(ab::Input& in) {
  // Losing the window pauses the battle behind the pause message; coming back resumes it.
  ab::Entity* board = scene().findWithTag(kScoreSystemTag);
  auto* score = board ? board->getComponent<ScoreBoard>() : nullptr;
  ab::Time& clock = engine().time();
  // The flag keeps a second focus loss from saving the paused scale of 0 as the value to restore.
  if (in.focusLostThisFrame() && !pausedByFocus_) {
    pausedByFocus_ = true;
    timeScaleBeforePause_ = clock.timeScale;
    clock.timeScale = 0;
    if (score) score->WindowEnevt(kOpenPauseEvent);
  } else if (in.focusGainedThisFrame() && pausedByFocus_) {
    pausedByFocus_ = false;
    clock.timeScale = timeScaleBeforePause_;
    if (score) score->WindowEnevt(kClosePauseEvent);
  }
}

void Control::onDestroy() {
  // A pause of ours must not outlive the battle (the next scene would start frozen).
  if (pausedByFocus_) engine().time().timeScale = timeScaleBeforePause_;
}

void Control::update() {
  ab::Input* in = input();
  if (in) {
    actions_.update(*in, keys_);
    applyFocusPause(*in);
  }
  followTarget();

  float yaw = 0, pitch = 0;
  ab::Vec3 offset;
  if (in && in->touchCount() > 0) controlMode = ControlType::TouchScreen;
  if (controls()) {
    if (controlMode == ControlType::TouchScreen) touchFlight();
    else if (in) keyTable();
    cameraOffset(offset);
  }
  if (in) {
    if (actions_.down(PlayerAction::LockCursor)) in->setCursorLocked(true);
    else if (actions_.down(PlayerAction::ReleaseCursor)) in->setCursorLocked(false);
  }

  if (controlMode == ControlType::TouchScreen) {
    PilotControls* c = controls();
    show(touchScreenUI, c && botc->entity().activeInHierarchy());
    yaw = movementDelta.x;
    pitch = movementDelta.y;
    // Each drag is used once; left in place, it would keep turning the sight after the finger
    // stops.
    movementDelta = {};
  } else {
    show(touchScreenUI, false);
    if (in && in->cursorLocked()) {
      const float sens = QenPSP::Fpp::mouseSensitivity();
      yaw += in->getAxis("Mouse X") * sens;
      pitch += in->getAxis("Mouse Y") * sens;
    }
    const ab::Vec2 pad = actions_.padLook(time().deltaTime);
    yaw += pad.x;
    pitch += pad.y;
    // The player's choice on the settings screen, read every frame so it applies at once.
    if (const ab::Store* s = QenPSP::Fpp::store(); s && s->getInt(QenPSP::keys::kInvertPitch) == 1) pitch = -pitch;
  }
  turnSight(yaw, pitch);

  if (mainCamera) mainCamera->transform().setLocalPosition(cameraPosition + offset);
  // Free view holds this direction, so the sight and camera can look round while the aim stays.
  if (!freeView && sightTransform) lastSightDirectivity = sightTransform->transform().forward();
  // World up nearly parallel to the forward direction would leave the roll undefined. The switch
  // happens when this entity's forward is more than about 53 deg from level, since asin(0.8) is
  // 53.1 deg.
  const ab::Vec3 up = mainCamera && std::abs(transform().forward().y) > kSteepForward ? mainCamera->transform().up()
                                                                                      : ab::Vec3::up();
  aimPosition = transform().position() + lastSightDirectivity * kAimDistance;
  if (cameraTransform && sightTransform) {
    ab::Transform& rig = cameraTransform->transform();
    rig.setRotation(Damp(rig.rotation(), ab::Quat::lookRotation(sightTransform->transform().forward(), up), kCameraDamp,
                         time().deltaTime));
  }
}
