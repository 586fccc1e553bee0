/*
 * Simulates one missile shot in an engine of its own and measures how it ends. weaponFacts reads a
 * weapon's Missile from an inactive copy; weaponIds lists by it, and resolve uses it to fill what
 * the caller left open. run builds a flat scene with launcher and target under EngageMover,
 * launches, then steps until the missile explodes, missile or target is gone, or time is up.
 * resolve has to come before run, which takes the setup as it stands. The methods are const and
 * share nothing but the content pointer.
 */
#include "apps/afterburn-sim/cmd_engage_run.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/battle_links.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/nfpp.hpp"
#include "game/combat/unit_health.hpp"
#include "game/core/fpp.hpp"
#include "game/flight/nfm.hpp"
#include "game/pilot/bot_controls.hpp"
#include "game/sensors/easy_radar.hpp"

using ab::Vec3;
using QenPSP::MissileGuideType;

namespace {

constexpr const char* kWeaponFolder = "weapons/";
constexpr const char* kAircraftFolder = "aircraft/";
constexpr const char* kSiteId = "test/missile_site";
constexpr const char* kGroundTargetId = "test/ground_target";
constexpr const char* kShipId = "test/ship_target";
constexpr const char* kFlareId = "weapons/flare";
constexpr float kAirAltitude = 3000;       // m, both aircraft in an air-to-air run
constexpr float kStrikeAltitude = 1000;    // m, an aircraft attacking a surface target
// Also the default altitude of a surface unit, and the height at or below which run sets a unit on
// its colliders.
constexpr float kSurfaceHeight = 0.05f;    // m above the ground: surface units stand clear of it
constexpr float kLauncherSpeed = 250;      // m/s of a launching aircraft
constexpr float kAircraftTargetSpeed = 200;
constexpr float kShipSpeed = 10;
constexpr float kRunMargin = 1;            // s past the self-destruct time
constexpr float kGroundSize = 400000;      // m, side of the flat ground
constexpr float kGravity = 9.81f;

// Flies its unit straight at constant speed, or in a steady level turn to the right.
struct EngageMover : ab::Component {
  Vec3 velocity;
  float turnRate = 0;  // deg/s
  void fixedUpdate() override {
    const float dt = time().fixedDeltaTime;
    // Rotating the velocity keeps its length, so a turning unit neither gains nor loses speed.
    if (turnRate != 0) velocity = ab::Quat::euler(0, turnRate * dt, 0) * velocity;
    ab::Rigidbody* body = getComponent<ab::Rigidbody>();
    // A velocity near zero has no direction to look along, so a standing unit keeps the rotation
    // it was placed with.
    if (velocity.sqrLength() > 1e-6f) transform().setRotation(ab::Quat::lookRotation(velocity, Vec3::up()));
    // Physics moves a dynamic body, so it gets its velocity anew each step and its spin cleared,
    // which stops contacts from bending the path for good. Without such a body the transform is
    // moved directly.
    if (body && !body->isKinematic) {
      body->setVelocity(velocity);
      body->setAngularVelocity({});
    } else {
      transform().setPosition(transform().position() + velocity * dt);
    }
  }
};

// Gives the scene a spawn system that ignores requests, so no new vehicle enters the run.
struct EngageSpawn : SpawnSystem {
  void spawn_vehicle(QenPSP::PlayerConfig, ab::Ref<Player>) override {}
};

bool surfaceKind(MissileGuideType k) {
  return QenPSP::Fpp::isAirToGroundWeapon(k);
}

// The weapon's own Missile, read from a copy that never starts.
struct WeaponFacts {
  bool found = false;
  std::string name;
  MissileGuideType kind = MissileGuideType::unGuided;
  float lockDistance = 0, selfDestruct = 0;
  bool flare = false;
};

// Copies the values out of the component, because the scratch engine and everything in it end with
// this function. found stays false when the template is missing or has no Missile.
WeaponFacts weaponFacts(const ab::Content& content, const std::string& id) {
  WeaponFacts f;
  const ab::Template* t = content.findTemplate(id);
  if (!t) return f;
  ab::Engine scratch;
  ab::Entity* holder = scratch.scene().createEntity("Holder");
  // Switched off before the weapon is created under it, so the copy never becomes active and its
  // components do not start.
  holder->setActive(false);
  ab::Entity* e = scratch.scene().instantiate(*t, holder);
  const Missile* m = e ? e->getComponent<Missile>() : nullptr;
  if (!m) return f;
  f.found = true;
  f.name = m->model;
  f.kind = m->guide_type;
  f.lockDistance = m->max_lockdis;
  f.flare = e->compareTag("Flare");
  // With the physics model the guide time is the limit. Otherwise it is the time to cover the lock
  // distance: 8000 m at 800 m/s give 10 s. A speed of 0 gives 0 instead of a division by zero.
  f.selfDestruct = m->usePhysicsModel ? m->guideTime : (m->movespeed > 0 ? m->max_lockdis / m->movespeed : 0);
  return f;
}

// The pylon of the store group that carries `weapon`, or nullptr when the aircraft carries it not.
ab::Entity* pylonFor(const bot_controls& c, const ab::Template* weapon) {
  // Pairs each store group's weapon with its pylons, so the search below is the same for all four.
  const std::pair<const ab::TemplateRef*, const std::vector<ab::Ref<ab::Entity>>*> groups[] = {
      {&c.primWeapon, &c.primWeaponPylons},
      {&c.customToAirWeapon, &c.customToAirWeaponPylons},
      {&c.customToGroundWeapon, &c.customToGroundWeaponPylons},
      {&c.customUnGuidedWeapon, &c.customUnGuidedWeaponPylons}};
  for (auto& [ref, pylons] : groups)
    if (ref->get() == weapon) {
      // Takes the first pylon reference that still points to an entity.
      for (const auto& p : *pylons)
        if (p) return p.get();
      // The group matches but has no usable pylon. Returning the aircraft itself keeps the result
      // non-null, which carries reads as yes.
      return &c.entity();
    }
  return nullptr;
}

// Builds an inactive copy of the aircraft just to ask pylonFor. Templates are compared by address,
// so the weapon must come from the same content.
bool carries(const ab::Content& content, const std::string& aircraftId, const ab::Template* weapon) {
  const ab::Template* t = content.findTemplate(aircraftId);
  if (!t) return false;
  ab::Engine scratch;
  ab::Entity* holder = scratch.scene().createEntity("Holder");
  holder->setActive(false);
  ab::Entity* e = scratch.scene().instantiate(*t, holder);
  const bot_controls* c = e ? e->getComponent<bot_controls>() : nullptr;
  return c && pylonFor(*c, weapon);
}

// Ids with a dot are left out. Sorting makes the default launcher and target independent of the
// order in which the content lists its templates.
std::vector<std::string> aircraftIds(const ab::Content& content) {
  std::vector<std::string> ids;
  for (const std::string& id : content.templateIds())
    if (id.rfind(kAircraftFolder, 0) == 0 && id.find('.') == std::string::npos) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Raises a surface unit so its lowest collider stands just clear of the ground.
void standOnGround(ab::Entity& e) {
  std::vector<ab::Collider*> colliders;
  e.getComponentsInChildren<ab::Collider>(colliders);
  // Stays infinite when the unit has no collider, and the unit is then left where it is.
  float bottom = INFINITY;
  for (const ab::Collider* c : colliders) {
    Vec3 lo, hi;
    c->bounds(lo, hi);
    bottom = std::min(bottom, lo.y);
  }
  // A lowest point at -1.2 m moves the unit up by 0.05 + 1.2 = 1.25 m. One that floats too high is
  // brought down the same way.
  if (std::isfinite(bottom)) e.transform().setPosition(e.transform().position() + Vec3{0, kSurfaceHeight - bottom, 0});
}

// Turns a unit into a scripted flyer: its own flight model and pilot stay off.
void quieten(ab::Entity& e) {
  if (auto* fm = e.getComponent<NFM>()) fm->setEnabled(false);
  if (auto* c = e.getComponent<AircraftController>()) c->setEnabled(false);
  // EngageMover sets the velocity itself; gravity would pull the unit off its level path between
  // two updates.
  if (auto* body = e.getComponent<ab::Rigidbody>()) body->useGravity = false;
}

// Measures to the nearest collider surface, which for a large unit is much closer than its origin.
// The origin serves as fallback when no collider counts.
float closestDistance(const ab::Entity& unit, const Vec3& p) {
  float best = INFINITY;
  std::vector<ab::Collider*> colliders;
  unit.getComponentsInChildren<ab::Collider>(colliders);
  for (const ab::Collider* c : colliders)
    // The unit's own trigger boxes (an aircraft's wings) take blasts and rounds like its solid ones.
    if (c->enabled() && (!c->isTrigger || &c->entity() == &unit)) best = std::min(best, ab::distance(c->closestPoint(p), p));
  return std::isfinite(best) ? best : ab::distance(unit.transform().position(), p);
}

}  // namespace

EngageRun::EngageRun(std::shared_ptr<const ab::Content> content) : content_(std::move(content)) {}

std::vector<std::string> EngageRun::weaponIds() const {
  std::vector<std::string> ids;
  for (const std::string& id : content_->templateIds()) {
    if (id.rfind(kWeaponFolder, 0) != 0) continue;
    const WeaponFacts f = weaponFacts(*content_, id);
    // Flares carry a Missile too, so they are told apart by their tag.
    if (f.found && !f.flare) ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Fills the open fields in order of dependence: launcher first, since the default target must
// differ from it, then the target, then the numbers that depend on which of them flies. On failure
// the setup may already be partly filled.
bool EngageRun::resolve(EngageSetup& s, std::string& error) const {
  const WeaponFacts w = weaponFacts(*content_, s.weapon);
  if (!w.found) {
    error = "\"" + s.weapon + "\" is not a weapon template with a Missile (see --list)";
    return false;
  }
  const ab::Template* weapon = content_->findTemplate(s.weapon);
  const std::vector<std::string> aircraft = aircraftIds(*content_);
  if (s.launcher.empty()) {
    for (const std::string& id : aircraft)
      if (carries(*content_, id, weapon)) {
        s.launcher = id;
        break;
      }
    // No aircraft carries the weapon, so the test site on the ground launches it.
    if (s.launcher.empty()) s.launcher = kSiteId;
  }
  if (s.target.empty()) {
    // Tested before the general surface kinds, so an anti-ship weapon gets the ship whatever
    // surfaceKind says of it.
    if (w.kind == MissileGuideType::semi_activeRadar_toSea)
      s.target = kShipId;
    else if (surfaceKind(w.kind))
      s.target = kGroundTargetId;
    else
      for (const std::string& id : aircraft)
        if (id != s.launcher) {
          s.target = id;
          break;
        }
  }
  // Checks given and default ids alike, so that run finds both templates.
  for (const std::string* id : {&s.launcher, &s.target})
    if (!content_->findTemplate(*id)) {
      error = "\"" + *id + "\" is not a template";
      return false;
    }
  const bool launcherFlies = s.launcher.rfind(kAircraftFolder, 0) == 0;
  const bool targetFlies = s.target.rfind(kAircraftFolder, 0) == 0;
  // A negative number means not given, so an altitude of 0 is kept as a real choice.
  if (s.range < 0) s.range = w.lockDistance / 2;
  // Defaults by pairing: two aircraft both at 3000 m, an aircraft at 1000 m against a surface
  // target, a surface launcher at 0.05 m.
  if (s.alt < 0) s.alt = launcherFlies ? (targetFlies ? kAirAltitude : kStrikeAltitude) : kSurfaceHeight;
  // Reads s.alt after it has been settled, so two aircraft with just --alt 5000 meet at 5000 m.
  if (s.targetAlt < 0) s.targetAlt = targetFlies ? (launcherFlies ? s.alt : kAirAltitude) : kSurfaceHeight;
  if (s.targetSpeed < 0) s.targetSpeed = targetFlies ? kAircraftTargetSpeed : (s.target == kShipId ? kShipSpeed : 0);
  if (s.seconds < 0) s.seconds = w.selfDestruct + kRunMargin;
  return true;
}

// Returns early with the facts gathered so far when a template, a boom_f component or the missile
// itself is not there. onStep is optional and is called after each step in which missile and
// target still exist.
EngageReport EngageRun::run(const EngageSetup& s, const std::function<void(const EngageStep&)>& onStep) const {
  EngageReport r;
  r.setup = s;
  const WeaponFacts w = weaponFacts(*content_, s.weapon);
  r.weaponName = w.name;
  r.kind = w.kind;
  r.selfDestructTime = w.selfDestruct;
  // Stays in place when the missile disappears without exploding or the time runs out, and on the
  // early returns.
  r.end = "lost";
  const ab::Template* weaponT = content_->findTemplate(s.weapon);
  const ab::Template* launcherT = content_->findTemplate(s.launcher);
  const ab::Template* targetT = content_->findTemplate(s.target);
  if (!weaponT || !launcherT || !targetT) return r;

  ab::Engine engine;
  // Seeded before the scene is built, so random draws made while units are created follow the seed
  // as well.
  engine.random().setSeed(s.seed);
  ab::Entity* launcher = nullptr;
  ab::Entity* target = nullptr;
  ab::Entity* ground = nullptr;
  // The builder captures locals by reference, so launcher, target and ground are set for the code
  // after the scene has loaded.
  engine.registerScene(0, "Engage", [&](ab::Scene& scene) {
    scene.system<ab::PhysicsWorld>();
    ground = scene.createEntity("Ground");
    ground->setLayer(ab::kDefaultLayer);
    // The box is 1 m thick, so a centre at -0.5 puts its upper face at height 0.
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<ab::BoxCollider>()->size = {kGroundSize, 1, kGroundSize};
    ab::Entity* spawn = scene.createEntity("SpawnSystem");
    spawn->setTag(std::string(kSpawnSystemTag));
    spawn->addComponent<EngageSpawn>();

    const float dy = s.targetAlt - s.alt;
    // The range is the slant distance. 5000 m with 3000 m of height difference leaves 4000 m along
    // the ground. When the height difference exceeds the range, the max gives 0 and the target
    // stands straight above or below.
    const float across = std::sqrt(std::max(0.0f, s.range * s.range - dy * dy));
    const Vec3 from{0, s.alt, 0}, to{0, s.targetAlt, across};
    launcher = scene.instantiate(*launcherT, from, ab::Quat::identity());
    // The target lies ahead of the launcher on the z axis, so a turn of 0 shows its tail and 180
    // points it at the launcher.
    target = scene.instantiate(*targetT, to, ab::Quat::euler(0, s.aspect, 0));
    for (ab::Entity* e : {launcher, target}) {
      quieten(*e);
      if (e->transform().position().y <= kSurfaceHeight) standOnGround(*e);
    }
    const bool launcherFlies = s.launcher.rfind(kAircraftFolder, 0) == 0;
    auto* lm = launcher->addComponent<EngageMover>();
    lm->velocity = launcherFlies ? Vec3{0, 0, kLauncherSpeed} : Vec3{};
    auto* tm = target->addComponent<EngageMover>();
    tm->velocity = ab::Quat::euler(0, s.aspect, 0) * Vec3{0, 0, s.targetSpeed};
    // Turn rate is acceleration over speed: 5 g at 200 m/s is 49.05 / 200 = 0.245 rad/s, about 14
    // deg/s. A standing target cannot turn, and the test avoids dividing by zero.
    tm->turnRate = s.targetSpeed > 0 ? s.targetTurn * kGravity / s.targetSpeed * ab::kRad2Deg : 0;
    // A surface launcher's rail points at the target.
    if (ab::Entity* rail = launcher->findChild("Rail")) rail->transform().lookAt(target->transform().position());
  });
  engine.loadScene(0);
  engine.runFrame(0);
  engine.step();  // everything starts before the launch
  if (!launcher || !target) return r;
  boom_f* host = launcher->getComponent<boom_f>();
  // References notice when their object is destroyed, so the loop fetches the raw pointers from
  // them again and does not keep old ones.
  ab::Ref<boom_f> victimRef = target->getComponent<boom_f>();
  ab::Ref<ab::Entity> targetRef = target;
  if (!host || !victimRef) return r;
  boom_f* victim = victimRef.get();

  // The launcher's own pilot is switched off, so the radar is put into STT on the target here,
  // before the missile is launched.
  if (QenPSP::Fpp::isRadarGuide(w.kind))
    if (EasyRadar* radar = host->radar.get()) {
      radar->selectRadarMode = RadarConfig::RadarMode::STT;
      radar->radarTrackTargetInfo = {};
      radar->radarTrackTargetInfo.targetGameObject = victim;
    }
  // Tries the store group's pylon, then a child named Rail, then Stores/Prim0. The launcher itself
  // comes last, so the launch point is never null.
  ab::Entity* pylon = nullptr;
  if (auto* c = launcher->getComponent<bot_controls>()) pylon = pylonFor(*c, weaponT);
  if (!pylon) pylon = launcher->findChild("Rail");
  if (!pylon) pylon = launcher->findChild("Stores/Prim0");
  if (!pylon) pylon = launcher;
  // Read before the launch; the damage is worked out from it at the end.
  const float hpBefore = victim->hp;
  Missile* missile = QenPSP::NFpp::LaunchMissile(weaponT, pylon, victim, host);
  if (!missile) return r;
  ab::Ref<Missile> m = missile;
  r.targetAccepted = missile->weapon_config.target.get() == victim;
  const ab::Template* flareT = content_->findTemplate(kFlareId);

  const float dt = engine.time().fixedDeltaTime;
  Vec3 lastPos = missile->transform().position(), lastVel;
  bool haveVel = false, lastGuide = false;
  ab::Entity* lastTrace = nullptr;
  float nextFlare = 0, nextGci = 0;
  r.missDistance = closestDistance(*target, lastPos);
  // Rounded up so that the whole time is covered: 10.01 s at a step of 0.02 s is 500.5, so 501
  // steps.
  const int steps = static_cast<int>(std::ceil(s.seconds / dt));
  for (int i = 1; i <= steps; ++i) {
    const float t = i * dt;
    victim = victimRef.get();
    target = targetRef.get();
    if (!target) break;
    // nextFlare begins at 0, so the first flare drops on the first step and the others follow at
    // the fixed interval while the missile flies.
    if (m && victim && s.flares && t >= nextFlare && flareT) {
      ab::Entity* point = target->findChild("Stores/FlarePoint");
      QenPSP::Weapon_Config rec;
      rec.root = victim;
      rec.root_ui = victim->ui_part;
      if (Missile* f = QenPSP::NFpp::CmdLaunchWeapon(flareT, victim, &(point ? point : target)->transform(), rec, false))
        victim->flareObject = f;
      nextFlare += kFlareInterval;
    }
    // This kind is handed its target from outside, again at each update interval.
    if (m && m->guide_type == MissileGuideType::groundContorlInterception && t >= nextGci) {
      m->GCIGetTarget(target);
      nextGci += kGciUpdate;
    }
    engine.step();
    // The step may have destroyed either object, so both are fetched anew. A vanished missile is
    // tested first and leaves the end as "lost".
    Missile* live = m.get();
    target = targetRef.get();
    if (!live) break;
    if (!target) {
      r.end = "target gone";
      break;
    }
    const Vec3 p = live->transform().position();
    // Taken from the change in position, so it holds for whichever way the missile is moved.
    const Vec3 v = (p - lastPos) / dt;
    // The step of the explosion adds no load or turn; its distance is measured further down.
    if (!live->explode) {
      // The first step has no earlier velocity to compare with, and below 1 m/s the direction
      // means too little to measure a turn.
      if (haveVel && v.sqrLength() > 1 && lastVel.sqrLength() > 1) {
        const Vec3 dir = v.normalized();
        const Vec3 a = (v - lastVel) / dt;
        // Removes the part along the flight path, so speeding up or braking does not count as
        // load. A remaining 196.2 m/s² is 20 g.
        const Vec3 across = a - dir * dot(a, dir);
        r.peakLoad = std::max(r.peakLoad, across.length() / kGravity);
        r.turned += ab::angle(lastVel, v);
      }
      lastVel = v;
      haveVel = true;
      r.missDistance = std::min(r.missDistance, closestDistance(*target, p));
      r.timeOfFlight = t;
      // Counts the change from guided to unguided, so a missile that has not yet been guided loses
      // nothing.
      if (lastGuide && !live->guide) ++r.lockLosses;
      lastGuide = live->guide;
      ab::Entity* trace = live->traceTarget.get();
      // Counts when the traced object changes to a flare. Staying on that flare adds nothing;
      // moving on to another one counts again.
      if (trace && trace != lastTrace && trace->compareTag("Flare")) ++r.flareDecoys;
      lastTrace = trace;
    }
    lastPos = p;
    if (onStep) {
      EngageStep st;
      st.t = t;
      st.missile = p;
      st.missileVelocity = v;
      st.target = target->transform().position();
      if (auto* tmv = target->getComponent<EngageMover>()) st.targetVelocity = tmv->velocity;
      st.distance = ab::distance(p, st.target);
      st.guide = live->guide;
      onStep(st);
    }
    if (live->explode) {
      r.timeOfFlight = t;
      const float blast = closestDistance(*target, p);
      r.missDistance = std::min(r.missDistance, blast);
      // A hit means the explosion reached the nearest collider, whatever damage it did.
      r.hit = blast <= static_cast<float>(live->explodeRadius);
      using C = Missile::ExplodeCause;
      // The order decides between overlapping cases: a self-destruct within reach of the target is
      // a hit, and one near the ground is still a self-destruct. "ground" needs the ground as fuse
      // trigger or a height under 2 m.
      if (r.hit)
        r.end = "hit";
      else if (live->explodeCause == C::SelfDestruct)
        r.end = "self-destruct";
      else if (live->fusedBy.get() == ground || p.y < 2)
        r.end = "ground";
      else
        r.end = "fuse";
      break;
    }
  }
  victim = victimRef.get();
  // A target whose boom_f is gone counts as fully destroyed, so all the hit points it had before
  // the launch are the damage.
  r.damage = victim ? hpBefore - victim->hp : hpBefore;
  return r;
}
