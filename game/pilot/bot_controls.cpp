/*
 * Runs an aircraft's controller from start-up through the fixed step and a slower self-scheduled
 * cycle. start() gathers the components and weapon data that the later steps read; fixedUpdate()
 * refreshes effects, attention, blackout and mass, then steers by player input or bot decision.
 * isPlayer picks the path in both cycles and should be set before start(), which looks for the aim
 * point only for a player.
 */
#include "game/pilot/bot_controls.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/battle/airfield.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/core/fpp.hpp"
#include "game/core/frames_drawn.hpp"
#include "game/flight/nfm.hpp"
#include "game/flight/wing_anim.hpp"
#include "game/sensors/easy_radar.hpp"

using QenPSP::VehicleState;

namespace {
constexpr float kAimAhead = 5000;  // m ahead of the nose while the input layer publishes no aim point
constexpr size_t kGroundPrioritySlot = 1;
}  // namespace

bot_controls::bot_controls() {
  // The names must match those passed to schedule(), since a scheduled call reaches its method
  // through these handlers.
  on(std::string(kSlowUpdate), [this] { SlowUpdate(); });
  on(std::string(kCannonFireUpdate), [this] { CannonFireUpdate(); });
  on(std::string(kLoopReload), [this] { LoopReload(); });
  on(std::string(kCoolDownOver), [this] { AI_CoolDownTimeOver(); });
  on(std::string(kCmdLaunchMissile), [this] { CmdLaunchMissile(); });
}

void bot_controls::SwitchAction(State _gAction) {
  // Asking for the current state again leaves lastAction alone: Fight, Dodge, Dodge still
  // remembers Fight.
  if (_gAction != action) lastAction = action;
  action = _gAction;
}

void bot_controls::start() {
  framesDrawn_ = framesDrawn(engine());
  rigidbody = getComponent<ab::Rigidbody>();
  ui_part = getComponent<UI>();
  flightModel = getComponent<NFM>();
  damageSystem = getComponent<boom_f>();
  if (wingEffs.empty())
    for (WingAnim* w : entity().getComponentsInChildren<WingAnim>(true)) wingEffs.emplace_back(w);
  // Cleared first, so an aircraft without a radar ends with all three flags false.
  aiRadarConfig = {};
  CannonFireUpdate();
  primWeaponMissile = templateMissile(primWeapon.get());
  if (Missile* seco = templateMissile(secoWeapon())) {
    secoWeaponMissile = seco;
    aiHasBomb = seco->guide_type == QenPSP::MissileGuideType::freelyFalling;
    // Content keeps at least two priority slots for aircraft that carry ground weapons.
    if (QenPSP::Fpp::isAirToGroundWeapon(seco->guide_type) && targetPriority.size() > kGroundPrioritySlot &&
        maxSelectDisByUnitType.size() > kGroundPrioritySlot) {
      // Both lists are indexed by the same slot, so the unit type and its selection range must
      // change together.
      targetPriority[kGroundPrioritySlot] = QenPSP::UnitVagueType::Ground;
      maxSelectDisByUnitType[kGroundPrioritySlot] = maxSelectDisWhenHasGroundWeapon;
    }
  }
  Reload();
  schedule(kSlowUpdate, kFirstSlowUpdate);
  if (isPlayer) aim_ = scene().findComponent<PlayerAim>();
  const boom_f* health = damageSystem.get();
  if (const EasyRadar* radar = health ? health->radar.get() : nullptr) {
    aiRadarConfig.hasRadar = true;
    const RadarConfig& cfg = radar->cfg();
    aiRadarConfig.hasAcmMode = std::find(cfg.modes.begin(), cfg.modes.end(), RadarConfig::RadarMode::ACM) != cfg.modes.end();
    aiRadarConfig.hasAcqMode = cfg.modeWhenLock == RadarConfig::RadarMode::ACQ;
  }
}

// Effects, attention, blackout and mass are updated even for a destroyed aircraft; steering and
// rearming stop at the alive() check. A bot with holdCommands set skips only its decision step and
// still gets its trim mode and rearming.
void bot_controls::fixedUpdate() {
  const float dt = time().fixedDeltaTime;
  EffUpdate();
  updateAttention(dt);
  updateBlackout(dt);
  if (ab::Rigidbody* body = rigidbody.get()) body->mass = static_cast<float>(storesMass());
  if (!alive()) return;
  NFM* fm = flightModel.get();
  if (isPlayer) {
    steerPlayer();
  } else if (fm) {
    fm->trimState = NFM::TrimMode::onlyPitchTrim;
    if (!holdCommands) BotControl();
  }
  rearmOnGround();
}

void bot_controls::updateAttention(float dt) {
  ab::Vec3 dir = transform().forward();
  if (const boom_f* t = target.get()) dir = (t->transform().position() - transform().position()).normalized();
  // Each step closes a share dt of the gap, about 2% at a 0.02 s step, so the gaze trails a new
  // direction by roughly a second. The clamp prevents overshoot on steps longer than 1 s.
  sightVector += (dir - sightVector) * std::clamp(dt, 0.0f, 1.0f);
}

void bot_controls::updateBlackout(float dt) {
  const NFM* fm = flightModel.get();
  const float g = fm ? fm->gForce.length() : 0.0f;
  // The rate follows the load relative to the onset. At 9 g it is (9/6 - 1) * 0.5 = 0.25 per
  // second, full after 4 s; at 1 g it falls by about 0.42 per second. A missing flight model
  // counts as 0 g, so the value recedes.
  blackoutValue = std::clamp(blackoutValue + (g / kBlackoutOnsetG - 1) * dt * kBlackoutRate, 0.0f, 1.0f);
}

// Base weight plus the remaining missiles and bombs; bullets and flares add nothing.
int bot_controls::storesMass() const {
  const NFM* fm = flightModel.get();
  int mass = fm ? fm->baseWeight : 0;
  if (const Missile* m = primWeaponMissile.get()) mass += residuePrimWeapons * m->mass;
  if (const Missile* m = secoWeaponMissile.get()) mass += residueSecoWeapons * m->mass;
  return mass;
}

void bot_controls::steerPlayer() {
  NFM* fm = flightModel.get();
  if (!fm) return;
  fm->trimState = NFM::TrimMode::fullTrim;
  // The aim point's command is set first as the default, and the stick then replaces all or part
  // of it.
  fm->inputRotate = SightFlightControl(playerAimPoint(), false);
  if (inputRotate.x != 0 || inputRotate.y != 0) {
    fm->inputRotate = inputRotate;  // the stick in pitch or yaw takes all three axes
    fm->trimState = NFM::TrimMode::onlyPitchTrim;
  } else if (inputRotate.z != 0) {
    // Roll alone overrides just that axis, so pitch and yaw keep following the aim point with full
    // trim.
    fm->inputRotate.z = inputRotate.z;
  }
}

ab::Vec3 bot_controls::playerAimPoint() const {
  if (const PlayerAim* a = aim_.get()) return a->aimPosition;
  return transform().position() + transform().forward() * kAimAhead;
}

// Reloads on each fixed step while the aircraft stands within kRearmDistance of the first landing
// waypoint, so no separate arrival event is needed.
void bot_controls::rearmOnGround() {
  const Airfield* field = airfield.get();
  const NFM* fm = flightModel.get();
  if (!field || !fm || fm->fmState != NFM::FlightModelState::OnGround || field->landingWaypoints.empty()) return;
  const Waypoint* first = field->landingWaypoints.front().get();
  if (first && distance(first->transform().position(), transform().position()) < kRearmDistance) Reload();
}

void bot_controls::SlowUpdate() {
  // Rescheduled before anything else, so the player's early return can't end the cycle.
  schedule(kSlowUpdate, kSlowUpdatePeriod);
  if (isPlayer) {
    // The input layer may arrive after the aircraft; looking for it here keeps the search off the step.
    if (!aim_) aim_ = scene().findComponent<PlayerAim>();
    return;
  }
  if (!holdCommands) BotSlowCheck();
}

void bot_controls::LagInvokeCollider() {
  for (ab::BoxCollider* box : entity().getComponents<ab::BoxCollider>()) box->setEnabled(true);
}

// An aircraft without a damage system counts as not alive and so is not steered.
bool bot_controls::alive() const {
  const boom_f* h = damageSystem.get();
  return h && h->vehicle_state == VehicleState::Alive;
}

bool bot_controls::onGround() const {
  const NFM* fm = flightModel.get();
  return fm && fm->fmState == NFM::FlightModelState::OnGround;
}

NFM* bot_controls::controlledFlightModel() const {
  // Before start() has run the field may still be unset, so the component is looked up directly.
  if (NFM* fm = flightModel.get()) return fm;
  return getComponent<NFM>();
}
