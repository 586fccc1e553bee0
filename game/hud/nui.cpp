/*
 * Fills one picture record per GUI pass from the player's aircraft, its weapons and radar and the
 * spawn system, then draws it. A message carrying the aircraft's entity binds the player
 * references; until it arrives, neither the flight nor the reduced layout is computed, though the
 * unit labels are still updated. Within a pass the order matters: the readouts decide between
 * helmet and head-up layout, the markers read that choice, and the horizon is then placed from the
 * markers. A flag that flips on a timer makes the lock cues blink.
 */
#include "game/hud/nui.hpp"

#include <any>
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/battle/aircraft_list.hpp"
#include "game/battle/info_bar.hpp"
#include "game/battle/summon.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/core/fpp.hpp"
#include "game/core/frames_drawn.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/unit_health.hpp"
#include "game/control/control.hpp"
#include "game/core/mathp.hpp"
#include "game/core/mlu_config.hpp"
#include "game/flight/nfm.hpp"
#include "game/hud/aim_points.hpp"
#include "game/hud/hud_layout.hpp"
#include "game/hud/hud_text.hpp"
#include "game/pilot/bot_controls.hpp"
#include "game/sensors/easy_radar.hpp"

namespace {

using G = QenPSP::MissileGuideType;

const HudLayout kDefaultLayout;

// A missing unit counts as exploded, so callers can pass an unresolved reference without a null
// check of their own.
bool exploded(const boom_f* u) { return !u || u->vehicle_state == QenPSP::VehicleState::Explode; }

bool radarKind(G g) { return g == G::semi_activeRadar || g == G::semi_activeRadar_Pd || g == G::semi_activeRadar_toSea; }
bool infraredKind(G g) { return g == G::earlyInfrared || g == G::allAspect_Infrared; }

}  // namespace

NUI::NUI() {
  // The handler is registered under the same name that LoopCycle passes to schedule, so the two
  // must stay in step.
  on(std::string(kLoopCycleCall), [this] { LoopCycle(); });
  // The payload may be a reference or a raw pointer. The pointer form of any_cast yields null on a
  // type mismatch instead of throwing, so other payloads are ignored.
  on(std::string(kUpdatePlayerInfoMessage), [this](const std::any& a) {
    if (const auto* e = std::any_cast<ab::Ref<ab::Entity>>(&a)) UpdatePlayerInfo(e->get());
    else if (const auto* p = std::any_cast<ab::Entity*>(&a)) UpdatePlayerInfo(*p);
  });
}

const HudLayout& NUI::look() const { return layout ? *layout : kDefaultLayout; }

void NUI::start() {
  framesDrawn_ = framesDrawn(engine());
  // Each lookup runs just for a reference that is still empty, so one assigned beforehand is kept.
  if (!inf_bar)
    if (ab::Entity* e = scene().findWithTag("Score_System")) inf_bar = e->getComponent<InfoBar>();
  if (!camera)
    if (ab::Entity* e = scene().findWithTag(ab::kMainCameraTag)) camera = e->getComponent<ab::Camera>();
  if (!conteolSystem) conteolSystem = scene().findComponent<PlayerAim>();
  picture.labels.clear();
  picture.mapDots.clear();
  // Needs inf_bar, so it has to follow the lookups above.
  requireBattleGlyphs();
  LoopCycle();
}

void NUI::requireBattleGlyphs() const {
  const ab::UiSystem* ui = ab::UiSystem::of(engine());
  if (!ui || !inf_bar) return;
  if (const MluConfig* table = inf_bar->langConfig.get()) ui->requireGlyphs(table->selectTexts);
  if (const summon* s = inf_bar->spawnSystem.get())
    if (const AircraftList* list = s->catalogue())
      for (const auto* names : {&list->bot_randomnames_f, &list->bot_randomnames_s, &list->bot_randomnames_full})
        for (const std::string& name : *names) ui->requireGlyphs(name);
}

void NUI::LoopCycle() {
  // Every run books the next one, so the flag flips each half second and a full on-off blink takes
  // one second.
  solwLoopCycle = !solwLoopCycle;
  schedule(kLoopCycleCall, kLoopCycleSeconds);
}

std::string NUI::WeaponState(int count, int kind) const {
  const auto k = static_cast<QenPSP::SelectWeapon>(kind);
  // With no aircraft bound the selection counts as nonSelect, and no count gets the " <<" mark.
  return hud::WeaponState(count, k, bcn_player ? bcn_player->selectWeapon : QenPSP::SelectWeapon::nonSelect);
}

ab::Vec2 NUI::scopeUnitsSize() const {
  const HudLayout& l = look();
  // The height follows from the panel's proportions: 200 units across a 0.4 by 0.3 panel give 150
  // units of height. A zero width yields zero height instead of a division by zero.
  return {l.scopeUnits, l.scopeSize.x > 0 ? l.scopeUnits * l.scopeSize.y / l.scopeSize.x : 0};
}

void NUI::UpdatePlayerInfo(ab::Entity* aircraft) {
  // A null entity leaves the previous binding untouched.
  if (!aircraft) return;
  if (!conteolSystem) conteolSystem = scene().findComponent<PlayerAim>();
  bcn_player = aircraft->getComponent<bot_controls>();
  bom_player = aircraft->getComponent<boom_f>();
  radar_player = {};
  bindWeapons();
  // The unit's own radar reference wins; the component on the entity is the fallback. With
  // neither, the scope is still initialised with null, and picture.scope keeps it off the screen.
  EasyRadar* radar = bom_player ? bom_player->radar.get() : nullptr;
  if (!radar) radar = aircraft->getComponent<EasyRadar>();
  radar_player = radar;
  radarUi.RadarScreenInitialize(radar, scopeUnitsSize());
  picture.scope = radar != nullptr;
}

void NUI::bindWeapons() {
  // The controller finds its weapon types at its own start-up, which may come after the binding.
  const bot_controls* c = bcn_player.get();
  // An empty slot clears the reference, and the panel flags below follow it. NewUI repeats this
  // every flight frame to pick up weapon types that arrive late.
  pweapon = c && c->primWeapon ? c->primWeaponMissile : ab::Ref<Missile>{};
  sweapon = c && c->secoWeapon() ? c->secoWeaponMissile : ab::Ref<Missile>{};
  picture.primaryPanel = static_cast<bool>(pweapon);
  picture.secondaryPanel = static_cast<bool>(sweapon);
}

std::vector<ab::Ref<boom_f>>* NUI::units() const {
  if (!inf_bar || !inf_bar->spawnSystem) return nullptr;
  // Points into the spawn system's own list rather than a copy, so callers see and can change the
  // live units.
  return &inf_bar->spawnSystem->players;
}

ab::Vec2 NUI::project(const ab::Vec3& world) const {
  if (!camera) return {};
  const ab::Vec3 p = camera->worldToScreenPoint(world);
  // The depth is dropped, so callers cannot tell from the result whether the point lies behind the
  // camera.
  return {p.x, p.y};
}

bool NUI::focusOnPlayer() const {
  // An aim system that is missing or is not a Control counts as looking at the player, which keeps
  // the flight layout available.
  const auto* c = dynamic_cast<const Control*>(conteolSystem.get());
  return !c || c->cameraFocusMode == Control::CameraFocus::Player;
}

ab::Entity* NUI::followed() const {
  const auto* c = dynamic_cast<const Control*>(conteolSystem.get());
  return c ? c->target.get() : nullptr;
}

ab::Vec3 NUI::sightForward() const {
  const auto* c = dynamic_cast<const Control*>(conteolSystem.get());
  // The sight's direction is sought in order: the control's sight transform, the line from the
  // aircraft to the aim point, then the nose.
  if (c && c->sightTransform) return c->sightTransform->transform().forward();
  const ab::Vec3 nose = bcn_player ? bcn_player->transform().forward() : ab::Vec3::forward();
  if (!conteolSystem || !bcn_player) return nose;
  const ab::Vec3 d = conteolSystem->aimPosition - bcn_player->transform().position();
  // An aim point within a millimetre of the aircraft gives no usable direction, so the nose is
  // used instead of normalising a near-zero vector.
  return d.length() > 1e-3f ? d.normalized() : nose;
}

QenPSP::Team NUI::playerTeam() const {
  const boom_f* p = bom_player.get();
  return p && p->ui_part ? p->ui_part->team : QenPSP::Team::Void;
}

ab::Color NUI::sideColor(QenPSP::Team team) const {
  if (!inf_bar) return {1, 1, 1, 1};
  return QenPSP::Fpp::IsPlayerTeam(team) ? inf_bar->allies_color : inf_bar->enemy_color;
}

void NUI::onGUI() {
  // The HUD feeds nothing but its picture: with nothing drawn it leaves the GUI pass for good.
  if (!framesDrawn_) {
    ab::Component::onGUI();
    return;
  }
  FrameUpdate();
  draw();
}

void NUI::FrameUpdate() {
  // A camera rig installed after the start takes over the main camera.
  if (!camera || !camera->isActiveAndEnabled())
    if (ab::Entity* e = scene().findWithTag(ab::kMainCameraTag)) camera = e->getComponent<ab::Camera>();
  CreationObjectSign();
  if (bot_controls* c = bcn_player.get()) {
    const bool focus = focusOnPlayer();
    // With the camera on a destroyed or inactive player aircraft, both layout flags end up false;
    // the reduced layout is for a camera that is on something else.
    if (focus && c->entity().activeInHierarchy() && !exploded(bom_player.get())) {
      NewUI();
      picture.flight = true;
      picture.reduced = false;
      RWRUI();
      MiniMap_UpdateTargets();
      MiniMap();
    } else {
      picture.flight = false;
      if (!focus) SUI();
      picture.reduced = !focus;
    }
  }
  HudInfo_UpdateTargets();
  HudInfo();
}

void NUI::NewUI() {
  // Dereferences the player unchecked; FrameUpdate calls this just after testing that reference.
  bot_controls& c = *bcn_player;
  bindWeapons();
  HudPicture& p = picture;
  const ab::Transform& t = c.transform();
  NFM* fm = c.flightModel.get();
  const ab::Rigidbody* body = c.rigidbody.get();
  const ab::Vec3 v = body ? body->velocity() : ab::Vec3{};

  // A blackoutValue of 1 gives an alpha of 0.85, so the view is never fully hidden at that level.
  p.blackout = c.blackoutValue * kBlackoutAlpha;
  if (ab::Entity* cam = camera ? &camera->entity() : nullptr; cam && cam->parent()) {
    // Shake only a camera on a rig: a free camera's rotation belongs to whoever steers it.
    if (c.fire && c.residueBullets > 0)
      cam->transform().setLocalRotation(
          ab::Quat::euler(random_.range(-100, 100) * 0.001f, random_.range(-100, 100) * 0.001f, 0));
    else
      cam->transform().setLocalRotation(ab::Quat::euler(0, 0, 0));
  }
  // A maximum above zero also proves bom_player is set, which the next expression relies on. 45 of
  // 60 points read "75 %".
  const float hpMax = bom_player ? bom_player->hp_max : 0;
  // Burning after a lethal hit, hit points sit below zero until the explosion: show 0, not minus.
  p.damage = hud::integer(hpMax > 0 ? std::max(0.0f, bom_player->hp / hpMax * 100) : 0) + " %";
  // Passing nonSelect keeps the " <<" mark off the gun and flare counts whatever is selected.
  p.gunpod = WeaponState(c.residueBullets, int(QenPSP::SelectWeapon::nonSelect));
  p.flares = WeaponState(c.residueFlare, int(QenPSP::SelectWeapon::nonSelect));

  hud::FlightSample s;
  s.velocity = v;
  s.forward = t.forward();
  s.sightForward = sightForward();
  s.gForce = fm ? fm->gForce : ab::Vec3{};
  s.indicatedSpeed = fm ? fm->indicatedSpeed() : 0;
  s.altitude = t.position().y;
  s.throttle = fm ? fm->inputThrottle : 0;
  p.readouts = hud::flightReadouts(s);
  // Has to be set before markers() runs, because the velocity vector is hidden in the helmet
  // layout.
  p.helmet = p.readouts.helmet;

  // Anything other than an existing, selected secondary falls back to the primary's name and
  // count; that count still gets " <<" only if the primary really is selected.
  const bool secondSelected = c.selectWeapon == QenPSP::SelectWeapon::secondWeapon && sweapon;
  p.selectedName = secondSelected ? sweapon->model : (pweapon ? pweapon->model : std::string());
  const int selectedCount = secondSelected ? c.residueSecoWeapons : c.residuePrimWeapons;
  const int selectedKind = int(secondSelected ? QenPSP::SelectWeapon::secondWeapon : QenPSP::SelectWeapon::primaryWeapon);
  p.selectedCount = WeaponState(selectedCount, selectedKind);
  p.gunAmmo = p.gunpod;

  if (pweapon) {
    p.primaryCount = WeaponState(c.residuePrimWeapons, int(QenPSP::SelectWeapon::primaryWeapon));
    p.primaryName = pweapon->model;
  }
  if (sweapon) {
    p.secondaryCount = WeaponState(c.residueSecoWeapons, int(QenPSP::SelectWeapon::secondWeapon));
    p.secondaryName = sweapon->model;
  }
  markers(c.selectWeaponMissile(), c.residueSelectWeapons());
  // Uses the velocity vector's screen point, so it must follow the call to markers().
  p.horizonAt = {hud::horizonLineX(p.readouts.angleOfAttack, p.velocityVector.at.x), p.velocityVector.at.y};
  const ab::Vec3 e = t.localEulerAngles();
  // Angles above 180 are folded to negative ones, and pitch is then negated: an x of 350 becomes
  // -10 and reads as +10.
  p.horizonPitch = -(e.x > 180 ? e.x - 360 : e.x);
  p.horizonRoll = e.z > 180 ? e.z - 360 : e.z;
  radarUi.update(time().deltaTime);
}

void NUI::markers(const Missile* selected, int remaining) {
  bot_controls& c = *bcn_player;
  HudPicture& p = picture;
  const ab::Transform& t = c.transform();
  const ab::Vec3 pos = t.position();
  const ab::Rigidbody* body = c.rigidbody.get();
  const ab::Vec3 v = body ? body->velocity() : ab::Vec3{};

  // While hidden, the bomb marker keeps its last position, so its point is meaningful only
  // together with the flag.
  p.bomb.shown = selected && selected->guide_type == G::freelyFalling;
  if (p.bomb.shown) p.bomb.at = project(hud::bombImpactPoint(pos, v));
  const ab::Transform& gun = c.referCannonSight ? c.referCannonSight->transform() : t;
  p.dir = {project(gun.position() + gun.forward() * kMarkerDistance), true};
  p.velocityVector = {project(pos + v.normalized() * kMarkerDistance), !p.helmet};
  // Without an aim system the sight sits on a point 5000 m straight ahead of the aircraft.
  p.sight = {project(conteolSystem ? conteolSystem->aimPosition : pos + t.forward() * 5000), true};

  const bool armed = selected && remaining >= 1;
  const bool radarWeapon = armed && radarKind(selected->guide_type);
  const bool irWeapon = armed && infraredKind(selected->guide_type);
  // The direction dips slightly below the nose: at 10000 m ahead the point lies about 436 m lower,
  // roughly 2.5 degrees.
  const ab::Vec2 boresight = project(pos + t.rotation() * ab::Vec3{0, -0.043619387f, 1} * kBoresightDistance);
  p.boresight = {boresight, true};

  // Two stages share this flag: the radar track may set it first, and the designated target may
  // then replace it.
  bool lock = false;
  p.trackTarget.shown = false;
  p.radarTexts = false;
  const ab::Transform* pylon = c.selectWeaponPylonTransform();
  boom_f* tracked = radar_player ? radar_player->radarTrackTargetInfo.targetGameObject.get() : nullptr;
  if (tracked) {
    p.radarTexts = true;
    const ab::Vec3 tp = tracked->transform().position();
    // Metres to kilometres with one decimal: 12340 m reads "12.3".
    p.radarTargetDis = hud::fixed(ab::distance(tp, pos) / 1000.0, 1);
    p.radarTargetVc = body && tracked->rig ? hud::fixed(Mathp::RelativeVelocity(*body, *tracked->rig), 0) : "0";
    if (!exploded(tracked)) {
      // radarWeapon implies a selected weapon with rounds left, so the seeker is not called
      // through a null pointer. The null target leaves the designated one out of this check.
      lock = remaining > 0 && radarWeapon && selected->Seeker(bom_player.get(), pylon, nullptr, kSeekerOffsetLimit, true);
      p.trackLockState = lock && solwLoopCycle ? "Shoot" : "";
      p.trackTarget = {project(tp), true};
    }
  }

  boom_f* target = c.target.get();
  const bool designated = target && !exploded(target);
  p.focusTarget.shown = false;
  p.aimPosition.shown = false;
  if (designated) {
    // Plain semi_activeRadar is left out, so its lock from the radar track above stands; for the
    // other types the seeker's answer on the designated target replaces it.
    if (remaining > 0 && selected && selected->guide_type != G::semi_activeRadar)
      lock = selected->Seeker(bom_player.get(), pylon, target, kSeekerOffsetLimit, true);
    const ab::Vec3 tp = target->transform().position();
    const ab::Vec2 h = project(tp);
    const ab::Vec3 tv = target->rig ? target->rig->velocity() : ab::Vec3{};
    const ab::Vec2 k = project(hud::gunLeadPoint(pos, v, tp, tv));
    if (lock) {
      // At 60 frames per second this covers a quarter of the remaining way each frame. The clamp
      // stops a frame longer than 1/15 s from overshooting the target.
      const float f = std::clamp(time().deltaTime * kIrTrackFollowRate, 0.0f, 1.0f);
      irTrackAt_ = irTrackAt_ + (ab::Vec3{h.x, h.y, 0} - irTrackAt_) * f;
    } else {
      // Without a lock the ring jumps back to the boresight, so the next lock eases out from
      // there.
      irTrackAt_ = {boresight.x, boresight.y, 0};
    }
    p.focusTarget = {h, true};
    p.aimPosition = {k, ab::distance(tp, pos) < hud::kGunLeadRange};
  } else {
    irTrackAt_ = {boresight.x, boresight.y, 0};
  }
  p.irTrack.at = {irTrackAt_.x, irTrackAt_.y};
  // Suppressed while the radar track marker shows, since that marker carries its own "Shoot" text.
  p.irLockStateShown = designated && lock && !p.trackTarget.shown && solwLoopCycle;
  // The ring blinks while searching and stays steady once locked.
  p.irTrack.shown = designated && irWeapon && (solwLoopCycle || lock);
}

void NUI::SUI() {
  ab::Entity* e = followed();
  const ab::Rigidbody* body = e ? e->getComponent<ab::Rigidbody>() : nullptr;
  // Nothing followed, or a followed entity without a rigid body, leaves the previous texts in
  // place.
  if (!body) return;
  const ab::Vec3 v = body->velocity();
  const float alt = e->transform().position().y;
  // Used as the speed of sound in m/s at this altitude: flying 170 against 340 reads "0.50".
  const float sound = Mathp::GetMachNumberInAlt(alt);
  picture.sAngleOfAttack = hud::fixed(ab::angle(v, e->transform().forward()), 1);
  // Metres per second to km/h: 250 reads "900".
  picture.sTrueSpeed = hud::integer(v.length() * 3.6);
  picture.sMach = hud::fixed(sound > 0 ? v.length() / sound : 0, 2);
  // Speed times turn rate is the turning acceleration: 200 m/s at 0.2 rad/s is 40 m/s², shown as
  // "4.1". Gravity is not added, so straight flight reads "0.0" rather than "1.0".
  picture.sGForce = hud::fixed(std::fabs(v.length() * body->angularVelocity().length() / 9.81f), 1);
  picture.sAlt = hud::integer(alt);
}
