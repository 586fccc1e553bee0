// The shipped guided weapons kill an aircraft inside their envelope (the old rear-aspect heat
// seeker one of the lighter ones): one launched over flat
// ground at a target flying straight, or turning at a few g, reaches it and its blast takes all
// of the target's hit points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/battle_links.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/nfpp.hpp"
#include "game/combat/unit_health.hpp"
#include "game/core/fpp.hpp"
#include "game/flight/nfm.hpp"
#include "game/game_content.hpp"
#include "game/sensors/easy_radar.hpp"

namespace {

const ab::Content& shipped() { return *shippedGameContent(); }

constexpr float kGravity = 9.81f;
constexpr float kLauncherSpeed = 250;  // m/s
constexpr float kTargetSpeed = 200;    // m/s
constexpr float kAltitude = 3000;      // m, both aircraft (a surface launcher stands on the ground)

// Flies its unit at constant speed, straight or in a steady level turn to the right.
struct Mover : ab::Component {
  ab::Vec3 velocity;
  float turnRate = 0;  // deg/s
  void fixedUpdate() override {
    velocity = ab::Quat::euler(0, turnRate * time().fixedDeltaTime, 0) * velocity;
    if (velocity.sqrLength() > 1e-6f) transform().setRotation(ab::Quat::lookRotation(velocity, ab::Vec3::up()));
    if (ab::Rigidbody* body = getComponent<ab::Rigidbody>(); body && !body->isKinematic) {
      body->setVelocity(velocity);
      body->setAngularVelocity({});
    }
  }
};

struct NoSpawn : SpawnSystem {
  void spawn_vehicle(QenPSP::PlayerConfig, ab::Ref<Player>) override {}
};

struct Shot {
  const char* weapon;
  const char* launcher;  // an aircraft, or a surface site
  const char* pylon;     // child path of the launch point
  const char* target;    // an aircraft
  float range;           // m at launch
  float aspect;          // deg of the target's heading off the line of sight: 0 flying away, 180 head-on
  float turn;            // g of the target's level turn
};

struct Outcome {
  bool accepted = false;  // the seeker took the target at launch
  bool exploded = false;
  float damage = 0;
  float hpMax = 0;
};

// A flat slab with its top at height 0, `size` metres square, and the physics world it sits in.
void addFlatGround(ab::Scene& scene, float size) {
  scene.system<ab::PhysicsWorld>();
  ab::Entity* ground = scene.createEntity("Ground");
  ground->setLayer(ab::kDefaultLayer);
  ground->transform().setPosition({0, -0.5f, 0});
  ground->addComponent<ab::BoxCollider>()->size = {size, 1, size};
}

ab::Entity* place(ab::Scene& scene, const char* id, ab::Vec3 at, ab::Quat rotation, ab::Vec3 velocity) {
  const ab::Template* t = shipped().findTemplate(id);
  if (!t) return nullptr;
  ab::Entity* e = scene.instantiate(*t, at, rotation);
  // A scripted flyer: its own flight model and pilot stay off.
  if (auto* fm = e->getComponent<NFM>()) fm->setEnabled(false);
  if (auto* c = e->getComponent<AircraftController>()) c->setEnabled(false);
  if (auto* body = e->getComponent<ab::Rigidbody>()) body->useGravity = false;
  e->addComponent<Mover>()->velocity = velocity;
  return e;
}

Outcome fly(const Shot& s) {
  Outcome out;
  ab::Engine engine;
  ab::Scene& scene = engine.scene();
  addFlatGround(scene, 200000);
  ab::Entity* spawner = scene.createEntity("SpawnSystem");
  spawner->setTag(std::string(kSpawnSystemTag));
  spawner->addComponent<NoSpawn>();

  const bool fromSurface = std::string(s.launcher).rfind("aircraft/", 0) != 0;
  const float launchAlt = fromSurface ? 2 : kAltitude;
  const float dy = kAltitude - launchAlt;
  const ab::Vec3 targetAt{0, kAltitude, std::sqrt(s.range * s.range - dy * dy)};
  ab::Entity* launcher = place(scene, s.launcher, {0, launchAlt, 0}, ab::Quat::identity(),
                               fromSurface ? ab::Vec3{} : ab::Vec3{0, 0, kLauncherSpeed});
  const ab::Quat heading = ab::Quat::euler(0, s.aspect, 0);
  ab::Entity* target = place(scene, s.target, targetAt, heading, heading * ab::Vec3{0, 0, kTargetSpeed});
  if (!launcher || !target) return out;
  target->getComponent<Mover>()->turnRate = s.turn * kGravity / kTargetSpeed * ab::kRad2Deg;
  ab::Entity* pylon = launcher->findChild(s.pylon);
  if (!pylon) return out;
  if (fromSurface) pylon->transform().lookAt(targetAt);
  engine.step();  // everything starts before the launch

  boom_f* host = launcher->getComponent<boom_f>();
  ab::Ref<boom_f> victim = target->getComponent<boom_f>();
  const ab::Template* weapon = shipped().findTemplate(s.weapon);
  if (!host || !victim || !weapon) return out;
  out.hpMax = victim->hp_max;
  const float hp = victim->hp;
  if (EasyRadar* radar = host->radar.get()) {
    // The launcher's radar holds the target in single-target track, as semi-active kinds need.
    radar->selectRadarMode = RadarConfig::RadarMode::STT;
    radar->radarTrackTargetInfo = {};
    radar->radarTrackTargetInfo.targetGameObject = victim.get();
  }
  ab::Ref<Missile> missile = QenPSP::NFpp::LaunchMissile(weapon, pylon, victim.get(), host);
  if (!missile) return out;
  out.accepted = missile->weapon_config.target.get() == victim.get();
  const int steps = static_cast<int>((missile->guideTime + 1) / engine.time().fixedDeltaTime);
  for (int i = 0; i < steps && missile && !missile->explode && victim; ++i) {
    if (missile->guide_type == QenPSP::MissileGuideType::groundContorlInterception && i % 25 == 0)
      missile->GCIGetTarget(target);
    engine.step();
  }
  out.exploded = missile && missile->explode;
  out.damage = victim ? hp - victim->hp : hp;
  return out;
}

TEST(MissileEnvelope, GuidedWeaponsKillATargetFlyingStraightOrTurningInsideTheirEnvelope) {
  ASSERT_TRUE(shipped().ok());
  const Shot shots[] = {
      {"weapons/ir_rear", "aircraft/kestrel", "Stores/Prim1", "aircraft/dunlin", 1500, 0, 0},
      {"weapons/ir_rear", "aircraft/kestrel", "Stores/Prim1", "aircraft/dunlin", 1500, 0, 3},
      {"weapons/ir_rear", "aircraft/kestrel", "Stores/Prim1", "aircraft/dunlin", 2000, 30, 0},
      {"weapons/ir_any_angle", "aircraft/bittern", "Stores/Prim1", "aircraft/avocet", 2500, 0, 4},
      {"weapons/ir_any_angle", "aircraft/bittern", "Stores/Prim1", "aircraft/avocet", 3000, 180, 0},
      {"weapons/ir_any_angle", "aircraft/bittern", "Stores/Prim1", "aircraft/avocet", 2000, 60, 3},
      {"weapons/sarh", "aircraft/kestrel", "Stores/ToAir0", "aircraft/avocet", 10000, 0, 0},
      {"weapons/sarh", "aircraft/kestrel", "Stores/ToAir0", "aircraft/avocet", 8000, 0, 3},
      {"weapons/sarh", "aircraft/kestrel", "Stores/ToAir0", "aircraft/avocet", 10000, 180, 0},
      {"weapons/sarh_pd", "aircraft/lancer", "Stores/ToAir0", "aircraft/avocet", 12000, 30, 0},
      {"weapons/arh", "aircraft/bittern", "Stores/ToAir0", "aircraft/avocet", 15000, 0, 0},
      {"weapons/arh", "aircraft/bittern", "Stores/ToAir0", "aircraft/avocet", 6000, 0, 3},
      {"weapons/arh", "aircraft/bittern", "Stores/ToAir0", "aircraft/avocet", 15000, 180, 0},
      {"weapons/sam_ground", "test/missile_site", "Rail", "aircraft/avocet", 12000, 0, 0},
      {"weapons/sam_ground", "test/missile_site", "Rail", "aircraft/avocet", 8000, 90, 3},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(std::string(s.weapon) + " from " + s.launcher + " at " + s.target + ", " + std::to_string(int(s.range)) + " m, aspect " +
                 std::to_string(int(s.aspect)) + ", " + std::to_string(int(s.turn)) + " g");
    const Outcome o = fly(s);
    ASSERT_TRUE(o.accepted) << "the seeker refused the target at launch";
    EXPECT_TRUE(o.exploded);
    EXPECT_GE(o.damage, o.hpMax) << "the blast took " << o.damage << " of " << o.hpMax << " hit points";
  }
}

// The pilots release a bomb where a drag-free fall from their height and speed meets the target;
// the shipped bomb falls that way.
TEST(MissileEnvelope, AFreeFallBombLandsWhereADragFreeFallPutsIt) {
  ab::Engine engine;
  ab::Scene& scene = engine.scene();
  addFlatGround(scene, 20000);
  const float height = 2000, speed = 250;
  ab::Entity* pylon = scene.createEntity("Pylon");
  pylon->transform().setPosition({0, height, 0});
  QenPSP::Weapon_Config record;
  record.lunchVelocity = {0, 0, speed};
  ab::Ref<Missile> bomb = QenPSP::NFpp::CmdLaunchWeapon(shipped().findTemplate("weapons/bomb"), nullptr,
                                                        &pylon->transform(), record, false);
  ASSERT_TRUE(bomb);
  for (int i = 0; i < 3000 && bomb && bomb->transform().position().y > 1; ++i) engine.step();
  ASSERT_TRUE(bomb);
  const float g = scene.system<ab::PhysicsWorld>().gravity().length();
  const float predicted = speed * std::sqrt(2 * height / g);  // 5.0 km
  EXPECT_NEAR(bomb->transform().position().z, predicted, 30);
}

}  // namespace
