/*
 * Keeps a log of the battle with totals per weapon, pilot and crash cause. Spawns arrive through
 * `BattleEvents`; launches, hits, deaths and missile ends are found by polling in afterStep(),
 * which compares the units and missiles with what was noted before. Spawned aircraft and the
 * ground units present at construction go into `tracked_`, missiles into `flights_`, and both
 * lists drop entries once they are finished. Names are copied early, so later lines can still name
 * units that are gone.
 */
#include "game/battle/battle_record.hpp"

#include <algorithm>

#include "engine/core/component.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/battle/summon.hpp"
#include "game/combat/bullet_space.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"

using namespace QenPSP;

namespace battle {
namespace {

// Remembers what a unit first ran into, for the crash causes of the report.
class CrashWitness : public ab::Component {
 public:
  std::string cause;

 protected:
  // Keeps the first contact, since wreckage may touch other things afterwards. Layer 0 counts as
  // ground; a contact without an entity is a "collision".
  void onCollisionEnter(const ab::Collision& c) override {
    if (!cause.empty()) return;
    const bool ground = c.entity && c.entity->layer() == 0;
    cause = ground ? "terrain" : "collision";
  }
};

}  // namespace

// The listener captures `this` and is not removed, so the record must live as long as the scene
// publishes events. Ground units are gathered once, here, so they must already be in the scene.
BattleRecord::BattleRecord(ab::Scene& scene) : scene_(scene) {
  scene.system<BattleEvents>().listen([this](const BattleEvent& e) {
    if (e.kind == EventKind::Spawn) onSpawn(e);
  });
  trackGroundUnits();
}

void BattleRecord::trackGroundUnits() {
  for (const auto& e : scene_.entities()) {
    boom_f* health = e->getComponent<boom_f>();
    if (!health || health->unitType != UnitVagueType::Ground) continue;
    const UI* label = e->getComponent<UI>();
    // Without a `UI` label the entity's name stands in, with an empty model and team Void.
    Tracked t{health, nullptr, {}, label ? label->name : e->name(), label ? label->model : "", label ? label->team : Team::Void};
    t.ground = true;
    groundUnits_.insert(PilotKey{t.name, t.model});
    tracked_.push_back(std::move(t));
  }
}

// Stores the event without publishing it. The entity pointer is cleared because the log outlives
// the units.
void BattleRecord::add(BattleEvent e) {
  e.time = scene_.time().time;
  e.entity = nullptr;
  events_.push_back(std::move(e));
}

void BattleRecord::onSpawn(const BattleEvent& e) {
  BattleEvent copy = e;
  copy.entity = nullptr;
  events_.push_back(copy);
  // A spawn without lives left is logged but not tracked, as there is no aircraft to follow.
  if (!e.active || !e.entity) return;
  boom_f* health = e.entity->getComponent<boom_f>();
  if (!health) return;
  e.entity->addComponent<CrashWitness>();
  tracked_.push_back(Tracked{health, nullptr, {}, e.name, e.model, e.team});
}

// Must run after each step, as changes are found by comparison. The bullet tally is assigned, not
// added, so repeated calls do not count a round twice.
void BattleRecord::afterStep() {
  noticeLaunches();
  // Rounds count as launches of their gun.
  if (const BulletSpace* space = scene_.findSystem<BulletSpace>())
    for (const BulletSpace::Tally& t : space->tallies()) weapons_[t.model].launches = t.fired;
  for (Tracked& t : tracked_) {
    // Hits come before deaths, so the damage that destroyed a unit has already set `lastAttacker`
    // when the kill is credited.
    noticeHit(t);
    noticeDeath(t);
  }
  // Removes units whose reference is empty, including those noticeDeath() has just reset. Erasing
  // inside the loop would invalidate the reference it holds.
  std::erase_if(tracked_, [](const Tracked& t) { return !t.unit; });
}

void BattleRecord::noticeLaunches() {
  for (const ab::Ref<ab::Entity>& m : summon::missiles) {
    ab::Entity* e = m.get();
    // A missile already in `flights_` has been counted, so it is skipped on later steps.
    if (!e || std::any_of(flights_.begin(), flights_.end(), [&](const Flight& f) { return f.entity == m; })) continue;
    weapons_[e->name()].launches += 1;
    Flight f;
    f.entity = m;
    f.missile = e->getComponent<Missile>();
    f.weapon = e->name();
    f.launchTime = scene_.time().time;
    BattleEvent ev;
    ev.kind = EventKind::Launch;
    ev.weapon = e->name();
    ev.position = e->transform().position();
    // An entity without a `Missile` still counts as a launch, but its launcher and target stay
    // blank.
    if (const Missile* missile = f.missile.get()) {
      const UnitIdentity& by = missile->weapon_config.root_identity;
      ev.name = f.launcher = by.name;
      ev.model = f.launcherModel = by.model;
      ev.team = f.team = by.team;
      if (const boom_f* t = missile->weapon_config.target.get()) {
        const UI* label = t->ui_part.get();
        ev.other = f.target = label ? label->name : t->entity().name();
        ev.otherModel = label ? label->model : "";
        ev.otherTeam = label ? label->team : Team::Void;
        ev.locked = true;
      }
    }
    add(std::move(ev));
    flights_.push_back(std::move(f));
  }
  noticeMissileEnds();
  // An ended flight stays while its entity exists. Dropped earlier, a missile still listed in
  // `summon::missiles` would look new and be counted as a second launch.
  std::erase_if(flights_, [](const Flight& f) { return !f.entity && f.ended; });
}

// One line per finished flight: where it went and why it ended.
void BattleRecord::noticeMissileEnds() {
  for (Flight& f : flights_) {
    if (f.ended) continue;
    const Missile* m = f.missile.get();
    if (m && !m->explode) continue;
    f.ended = true;
    if (!m) continue;  // flares and unguided copies that vanished without a blast
    BattleEvent ev;
    ev.kind = EventKind::MissileEnd;
    ev.name = f.launcher;
    ev.model = f.launcherModel;
    ev.team = f.team;
    // The target noted at launch, even if the missile has lost it since. The fate below is judged
    // against the target held at the explosion.
    ev.other = f.target;
    ev.weapon = f.weapon;
    ev.position = m->transform().position();
    ev.locked = m->notes.launchedWithTarget;
    ev.damage = m->notes.targetDamage;
    ev.closest = m->notes.closestApproach;
    ev.lockLosses = m->notes.lockLosses;
    // 150 guided steps out of 200 give 0.75. A missile that ended before its first step gives 0
    // instead of a division by zero.
    ev.guidedShare = m->notes.steps > 0 ? float(m->notes.guidedSteps) / float(m->notes.steps) : 0;
    ev.firstLoss = m->notes.firstLoss;
    ev.decoyed = m->notes.decoyed;
    ev.motorBurning = m->notes.motorBurning;
    ev.flightTime = static_cast<float>(scene_.time().time - f.launchTime);
    using C = Missile::ExplodeCause;
    const ab::Entity* by = m->fusedBy.get();
    const boom_f* target = m->weapon_config.target.get();
    // The first match wins: the explode cause outranks whatever set off the fuse. The target test
    // searches the parents, because a part of the unit may have triggered it, and it precedes the
    // layer test so that a target on layer 0 is not called ground.
    if (m->explodeCause == C::SelfDestruct)
      ev.fate = "self-destruct";
    else if (m->explodeCause == C::Impact)
      ev.fate = "impact";
    else if (by && target && by->getComponentInParent<boom_f>() == target)
      ev.fate = "target";
    else if (by && by->compareTag("Flare"))
      ev.fate = "flare";
    else if (by && by->layer() == 0)
      ev.fate = "ground";
    else
      ev.fate = "other";
    add(std::move(ev));
  }
}

void BattleRecord::noticeHit(Tracked& t) {
  boom_f* unit = t.unit.get();
  // Compares the damage record itself with the last one seen, so one record is reported once
  // however many steps it stays on the unit.
  if (!unit || !unit->last_damage || unit->last_damage == t.seen) return;
  t.seen = unit->last_damage;
  const Damage& d = *t.seen;
  const UnitIdentity attackerId = AttackerOf(d);
  const UnitIdentity* attacker = attackerId.known ? &attackerId : nullptr;
  if (!attacker || attacker->team == Team::Void) return;  // a crash record, not a hit
  t.lastAttacker = Attacker{attacker->name, attacker->model, d.weapon_name, attacker->team};
  weapons_[d.weapon_name].hits += 1;
  BattleEvent ev;
  ev.kind = EventKind::Hit;
  ev.name = attacker->name;
  ev.model = attacker->model;
  ev.team = attacker->team;
  ev.other = t.name;
  ev.otherModel = t.model;
  ev.otherTeam = t.team;
  ev.weapon = d.weapon_name;
  ev.damage = d.get_damage;
  ev.position = unit->transform().position();
  add(std::move(ev));
}

// The latest damage decides between a kill and a crash. If a unit is hit and then gets a crash
// record with team Void, the death has a cause and no killer, although `lastAttacker` is still
// set.
void BattleRecord::noticeDeath(Tracked& t) {
  boom_f* unit = t.unit.get();
  if (!unit || unit->vehicle_state != VehicleState::Explode) return;
  const UnitIdentity attackerId = unit->last_damage ? AttackerOf(*unit->last_damage) : UnitIdentity{};
  const UnitIdentity* attacker = attackerId.known ? &attackerId : nullptr;
  const bool credited = attacker && attacker->team != Team::Void;
  BattleEvent death;
  death.kind = EventKind::Death;
  death.name = t.name;
  death.model = t.model;
  death.team = t.team;
  death.position = unit->transform().position();
  if (credited) {
    // The conditional yields a copy, and the const reference keeps it alive to the end of the
    // block.
    const Attacker& a = t.lastAttacker.name.empty() && t.lastAttacker.team == Team::Void
                            ? Attacker{attacker->name, attacker->model, unit->last_damage->weapon_name, attacker->team}
                            : t.lastAttacker;
    BattleEvent kill;
    kill.kind = EventKind::Kill;
    kill.name = a.name;
    kill.model = a.model;
    kill.team = a.team;
    kill.other = t.name;
    kill.otherModel = t.model;
    kill.otherTeam = t.team;
    kill.weapon = a.weapon;
    kill.position = death.position;
    // Destroying a unit of one's own team is logged as a kill but earns no score.
    if (a.team != t.team) scores_[PilotKey{a.name, a.model}] += unit->score;
    if (groundUnits_.contains(PilotKey{a.name, a.model})) ++killsByGround_;
    add(std::move(kill));
    death.other = a.name;
    death.otherModel = a.model;
    death.otherTeam = a.team;
    death.weapon = a.weapon;
  } else {
    // Ground units carry no witness, since onSpawn() alone adds it, so their deaths without an
    // attacker are "unknown".
    const CrashWitness* w = unit->getComponent<CrashWitness>();
    death.cause = w && !w->cause.empty() ? w->cause : "unknown";
    crashes_[death.cause] += 1;
  }
  add(std::move(death));
  if (t.ground) ++groundKills_;
  // Emptying the reference makes afterStep() drop the unit, so its death is counted once.
  t.unit.reset();
}

// Uses find(), so asking about a pilot without a score gives 0 and adds no entry.
int BattleRecord::scoreOf(const PilotKey& pilot) const {
  auto it = scores_.find(pilot);
  return it == scores_.end() ? 0 : it->second;
}

}  // namespace battle
