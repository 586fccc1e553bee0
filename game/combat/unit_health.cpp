/*
 * Carries a unit from its first hit to its replacement. GetDamage and onCollisionEnter both lead
 * to CmdDeath, which schedules CmdExplode by name; that reports the scores, and Destoryed then
 * schedules Respawn, which destroys this entity. Two members steer the path: last_damage decides
 * who is credited, and vehicle_state keeps a unit from being scored or replaced twice. OnStart
 * must run first, since it fills the references the later steps use; most of those steps skip a
 * reference that is empty.
 */
#include "game/combat/unit_health.hpp"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/core/frames_drawn.hpp"
#include "game/flight/nfm.hpp"
#include "game/fx/aircraft_model_entity.hpp"

using namespace QenPSP;

namespace {

const char* damagerName(DamagerType t) {
  switch (t) {
    case DamagerType::Missile: return "Missile";
    case DamagerType::Rocket: return "Rocket";
    case DamagerType::Bomb: return "Bomb";
    case DamagerType::Bullet: return "Bullet";
  }
  // Reached only by a value outside the four named kinds.
  return "Missile";
}

// Shortest text that reads back as the same float: "30", "12.5".
std::string numberText(float v) {
  char buf[32];
  // to_chars writes no terminating zero, so the text is built from the range it returns.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string identityText(const UnitIdentity& id) { return id.name + "(" + id.model + ")"; }

// The attacker as the weapon copied it, else as its label reads now (the moment of the hit).
void copyKillerIdentity(Damage& d) {
  // An identity already copied is kept, so the credit survives the attacker's label changing or
  // vanishing.
  if (!d.killer_identity.known) d.killer_identity = AttackerOf(d);
}

}  // namespace

// CmdDeath and Destoryed schedule by these names, so a call without its handler here would do
// nothing for the unit.
boom_f::boom_f() {
  on(std::string(kExplodeCall), [this] { CmdExplode(); });
  on(std::string(kRespawnCall), [this] { Respawn(); });
  on(std::string(kRemoveMessage), [this] { RemoveFromObjectList(); });
}

void boom_f::OnStart() {
  framesDrawn_ = framesDrawn(engine());
  rig = getComponent<ab::Rigidbody>();
  botC = getComponent<AircraftController>();
  // The visual kit builds the models when the aircraft is created, after its references are set.
  if (!mod_body) mod_body = entity().findChild(kFullDetailModelName);
  if (!mod_body_lod) mod_body_lod = entity().findChild(kLowDetailModelName);
  if (auto* s = eff_smoke.get()) s->stop();
  if (auto* s = eff_half_hp_smoke.get()) s->stop();
  vehicle_state = VehicleState::Alive;
  if (ab::Entity* board = scene().findWithTag(kScoreSystemTag)) inf_bar = board->getComponent<ScoreBoard>();
  ui_part = getComponent<UI>();
  // Overwrites whatever hp held before the start; hp_max must be set by then.
  hp = hp_max;
  // A config already initialized keeps its own vehicleId, which Respawn later hands to the spawn
  // system.
  if (!config.initialize) config.vehicleId = vehicleId;
  if (!spawn_system) spawn_system = scene().findComponent<SpawnSystem>();
  if (SpawnSystem* s = spawn_system.get()) s->players.emplace_back(this);
}

void boom_f::NetworkSetActive(bool active) { entity().setActive(active); }

// Records are compared by pointer, and only with the latest one: at hp 100, a record of 30 leaves
// 70, and the same record again right after still leaves 70. Even when no hp is lost, as in god
// mode, the record becomes last_damage and is logged. A hit on a burning unit therefore moves the
// credit to the newer attacker.
void boom_f::GetDamage(const DamagePtr& damage) {
  if (!damage) return;
  Damage& d = *damage;
  copyKillerIdentity(d);
  if (damage != last_damage && !god_mode && vehicle_state != VehicleState::Explode) {
    hp -= d.get_damage;
    // Comes before the board call, so the record it receives already names its victim.
    markVictim(d);
    if (d.killer_identity.player)
      if (ScoreBoard* board = inf_bar.get()) board->Player_KillInfo(damage, vehicle_state, KillType::Crash);
    if (hp <= 0) CmdDeath(damage, kBurnSeconds, false);
  }
  markVictim(d);
  last_damage = damage;
  logHit(d);
}

void boom_f::logHit(const Damage& d) const {
  ab::log::info("ES:发送命中信息>>: >>受到的伤害:" + numberText(d.get_damage) + " >>使用的武器:" + d.weapon_name +
                " >>伤害类型:" + damagerName(d.type) + " >>被摧毁的单位:" + identityText(d.killed_identity) +
                " >>摧毁者单位:" + identityText(d.killer_identity));
}

void boom_f::markVictim(Damage& d) const {
  // A record that last named another unit is overwritten with this one.
  if (d.killed_identity.known && d.killed_ui_part == ui_part) return;  // already this unit's
  d.killed_ui_part = ui_part;
  const UI* self = ui_part.get();
  d.killed_identity = self ? self->Identity() : UnitIdentity{};
}

UI* boom_f::crashIdentity() {
  // A label nobody owns: team Void, no name. It lives on an inactive child so it never files a
  // score row or switches models, and goes with the unit.
  ab::Entity* holder = scene().createEntity("CrashIdentity", &entity());
  holder->setActive(false);
  return holder->addComponent<UI>();
}

void boom_f::onCollisionEnter(const ab::Collision& collision) {
  if (special_unit) return;
  // An earlier hit stays in last_damage, so its attacker is credited when the damaged unit then
  // hits something. Only a unit never hit gets the ownerless record, whose team CmdExplode checks
  // for.
  if (!last_damage) {
    auto crash = std::make_shared<Damage>();
    markVictim(*crash);
    UI* nobody = crashIdentity();
    crash->killer_ui_part = nobody;
    crash->killer_identity = nobody->Identity();
    last_damage = std::move(crash);
  }
  ab::log::info("OCE" + (collision.entity ? collision.entity->name() : std::string()));
  if (!god_mode && vehicle_state != VehicleState::Explode) CmdDeath(last_damage, 0.0f, true);
}

void boom_f::CmdDeath(const DamagePtr& /*damage*/, float delay, bool isCrash) {
  Death();
  if (NFM* fm = flightModel()) fm->thrust = 0;
  // A further hit on a burning unit does not restart the burn, but a crash explodes it without
  // waiting. Should the earlier timed call still arrive, the state check in CmdExplode stops a
  // second score.
  if (vehicle_state == VehicleState::Alive || isCrash) {
    schedule(kExplodeCall, delay);
    vehicle_state = VehicleState::Death;
  }
}

void boom_f::Death() {
  if (auto* s = eff_smoke.get()) s->play();
  if (ab::Entity* e = eff_afterburner.get()) e->setActive(false);
}

NFM* boom_f::flightModel() const {
  // The controller flies the flight model on this entity; without one (scripted aircraft, tests)
  // the wreck still has to stop its flight model, which otherwise lifts the freeze every step.
  if (const AircraftController* c = botC.get()) return c->controlledFlightModel();
  return getComponent<NFM>();
}

// With its box colliders off and its body frozen, the wreck stays where it exploded until Respawn
// removes it.
void boom_f::freezeWreck() {
  for (ab::BoxCollider* box : entity().getComponents<ab::BoxCollider>()) box->setEnabled(false);
  if (ab::Rigidbody* body = rig.get()) body->constraints = ab::RigidbodyConstraints::FreezeAll;
  if (NFM* fm = flightModel()) fm->fmState = NFM::FlightModelState::Destory;
}

void boom_f::Explode() {
  freezeWreck();
  if (auto* s = eff_smoke.get()) s->stop();
  if (auto* s = eff_half_hp_smoke.get()) s->stop();
  if (ab::Entity* e = eff_explode.get()) e->setActive(true);
  if (ab::Entity* e = mod_body.get()) e->setActive(false);
  if (ab::Entity* e = mod_body_lod.get()) e->setActive(false);
}

void boom_f::CmdExplode() {
  Explode();
  if (vehicle_state == VehicleState::Explode) return;  // an earlier explosion: only the effects again
  // Without a record nothing is scored, yet the unit still leaves the list and is replaced.
  if (last_damage) {
    const UnitIdentity& killer = last_damage->killer_identity;
    const Team killerTeam = killer.team;
    const Team victimTeam = last_damage->killed_identity.team;
    if (killerTeam == Team::Void) {
      SendScoreInfo(KillType::Killed, last_damage, false);  // a crash nobody caused: no kill, no feed line
    } else {
      // Equal teams make a team kill: the victim's report still carries the loss, but
      // SendScoreInfo adds a kill only for KillType::Killer.
      const KillType victimKind = killerTeam == victimTeam ? KillType::Killed_TeamKill : KillType::Killed;
      SendScoreInfo(victimKind, last_damage, false);
      SendScoreInfo(KillerKindOf(victimKind), last_damage, true);
      if (killer.player)
        if (ScoreBoard* board = inf_bar.get()) board->Player_KillInfo(last_damage, vehicle_state, victimKind);
    }
  }
  freezeWreck();
  // Set after the reports, since Player_KillInfo is passed the state before the explosion, and
  // before Destoryed, so a repeated call stops at the check above.
  vehicle_state = VehicleState::Explode;
  Destoryed();
}

void boom_f::SendScoreInfo(KillType type, const DamagePtr& damage, bool killer) {
  ScoreBoard* board = inf_bar.get();
  if (!board) return;
  auto report = std::make_shared<Player_Score>();
  report->damage_info = damage;
  // Attacker and victim come from the record's copies: either entity may be gone by now.
  UnitIdentity own;
  // May point at own, which is declared outside the switch so that it lives until the fields are
  // copied.
  const UnitIdentity* who = nullptr;
  switch (type) {
    case KillType::Crash:
      if (const UI* self = ui_part.get()) own = self->Identity();
      who = &own;
      // Deaths are counted in team value: a unit with score 3 adds 3 here, while its killer's
      // report holds a single kill.
      report->death = score;
      break;
    case KillType::Killer:
      who = damage ? &damage->killer_identity : nullptr;
      report->kill = 1;
      break;
    case KillType::Killer_TeamKill:
      who = damage ? &damage->killer_identity : nullptr;
      break;
    case KillType::Killed:
    case KillType::Killed_TeamKill:
      who = damage ? &damage->killed_identity : nullptr;
      report->death = score;
      break;
  }
  if (who) {
    report->name = who->name;
    report->model = who->model;
    report->team = who->team;
  }
  board->GetPlayer(report);
  // Only the attacker's report sets this flag, so one kill updates the bars once.
  if (killer) board->UpdateKillBars(report);
}

void boom_f::Destoryed() {
  RemoveFromObjectList();
  if (config.isPlayer)
    if (ScoreBoard* board = inf_bar.get()) board->Player_DeathInfo(last_damage, true);
  schedule(kRespawnCall, kRespawnSeconds);
}

void boom_f::RemoveFromObjectList() {
  ab::log::info("BOOM_F.摧毁:开始");
  // Erasing an entry that is already gone changes nothing, so this may run more than once.
  if (SpawnSystem* s = spawn_system.get()) std::erase(s->players, ab::Ref<boom_f>(this));
  ab::log::info("于载具池移除了" + entity().name() + "对象");
}

void boom_f::Respawn() {
  if (SpawnSystem* s = spawn_system.get()) {
    const AircraftController* c = botC.get();
    // The replacement takes config and the pilot record from this unit, so it must be requested
    // before the destroy below. Without a controller the pilot reference is empty.
    s->spawn_vehicle(config, c ? c->pilotRecord() : ab::Ref<Player>());
    if (config.isPlayer)
      if (ScoreBoard* board = inf_bar.get()) board->WindowEnevt(kCloseDeathWindowEvent);
  }
  scene().destroy(&entity());
}

void boom_f::CmdMissileListAction(ListAction action, ab::Ref<Missile> missile) {
  // Add does not look for duplicates; the other branch erases every equal entry at once.
  if (action == ListAction::Add)
    enemyMissiles.push_back(missile);
  else
    std::erase(enemyMissiles, missile);
}

void boom_f::update() {
  // The damage smoke is only a picture: with nothing drawn the unit leaves the frame pass for good.
  if (!framesDrawn_) {
    ab::Component::update();
    return;
  }
  ab::ParticleSystem* smoke = eff_half_hp_smoke.get();
  if (!smoke) return;
  // The first test avoids dividing by zero. At hp_max 100, smoke shows at 49 but not at exactly
  // 50.
  if (hp_max > 0 && hp / hp_max < kHalfHpShare)
    smoke->play();
  else
    smoke->stop();
}
