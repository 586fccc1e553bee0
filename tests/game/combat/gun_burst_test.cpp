// A shipped fighter's guns, held on the gun lead of a target for two seconds, kill it: the lead
// (the target's place after the bullet's flight, raised by the drop) meets where the rounds go.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/battle_links.hpp"
#include "game/combat/bullet.hpp"
#include "game/combat/nfpp.hpp"
#include "game/combat/template_prototypes.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/flight/nfm.hpp"
#include "game/game_content.hpp"

namespace {

const ab::Content& shipped() { return *shippedGameContent(); }

constexpr float kSpeed = 220;       // m/s of both aircraft
constexpr float kFireRate = 0.05f;  // s between rounds, the controller's default
constexpr float kBurst = 2;         // s on the trigger
constexpr float kGravity = 9.81f;

// Flies its unit at constant speed, straight or in a steady level turn to the right.
struct Mover : ab::Component {
  ab::Vec3 velocity;
  float turnRate = 0;  // deg/s
  void fixedUpdate() override {
    const float dt = time().fixedDeltaTime;
    velocity = ab::Quat::euler(0, turnRate * dt, 0) * velocity;
    ab::Rigidbody* body = getComponent<ab::Rigidbody>();
    body->setVelocity(velocity);
    body->setAngularVelocity({});
  }
};

struct Jet {
  ab::Entity* entity = nullptr;
  boom_f* health = nullptr;
  Mover* mover = nullptr;
  std::vector<ab::Entity*> muzzles;
  ab::Entity* sight = nullptr;
};

struct BurstResult {
  int fired = 0;
  int hits = 0;
  bool killed = false;
};

class GunBurst : public ::testing::Test {
 protected:
  static Jet spawn(ab::Engine& engine, const char* id, ab::Vec3 at, ab::Vec3 velocity, QenPSP::Team team) {
    const ab::Template* t = shipped().findTemplate(id);
    EXPECT_TRUE(t) << id;
    Jet j;
    if (!t) return j;
    j.entity = engine.scene().instantiate(*t, at, ab::Quat::lookRotation(velocity));
    j.health = j.entity->getComponent<boom_f>();
    if (auto* fm = j.entity->getComponent<NFM>()) fm->setEnabled(false);
    if (auto* c = j.entity->getComponent<AircraftController>()) c->setEnabled(false);
    if (auto* body = j.entity->getComponent<ab::Rigidbody>()) body->useGravity = false;
    if (auto* ui = j.entity->getComponent<UI>()) ui->team = team;
    j.mover = j.entity->addComponent<Mover>();
    j.mover->velocity = velocity;
    for (int i = 0;; ++i) {
      ab::Entity* m = j.entity->findChild("Stores/Gun" + std::to_string(i));
      if (!m) break;
      j.muzzles.push_back(m);
    }
    j.sight = j.entity->findChild("Stores/Sight");
    return j;
  }

  // Where a round fired from the sight now meets the target, raised by its drop.
  static ab::Vec3 lead(const Jet& shooter, const Jet& target, float bulletSpeed) {
    const ab::Vec3 p0 = shooter.sight->transform().position();
    const ab::Vec3 pt = target.entity->transform().position();
    const ab::Vec3 vt = target.mover->velocity;
    const float s = bulletSpeed + shooter.mover->velocity.length();
    const float t1 = distance(p0, pt) / s;
    const float t2 = distance(p0, pt + vt * t1) / s;
    return pt + vt * t2 + ab::Vec3::up() * (0.5f * kGravity * t2 * t2);
  }

  // The shooter sits `range` behind the target, its nose held on the lead, the trigger down.
  static BurstResult burst(const char* shooterId, const char* targetId, float range, float targetTurn) {
    ab::Engine engine;
    engine.scene().system<ab::PhysicsWorld>();
    ab::Entity* spawner = engine.scene().createEntity("SpawnSystem");
    spawner->setTag(std::string(kSpawnSystemTag));
    const ab::Vec3 ahead{0, 0, kSpeed};
    Jet shooter = spawn(engine, shooterId, {0, 3000, 0}, ahead, QenPSP::Team::ChaGuan);
    Jet target = spawn(engine, targetId, {0, 3000, range}, ahead, QenPSP::Team::DaFangKuai);
    BurstResult r;
    if (!shooter.entity || !target.entity || shooter.muzzles.empty() || !shooter.sight) return r;
    target.mover->turnRate = targetTurn * kGravity / kSpeed * ab::kRad2Deg;
    const ab::Template* bullet = shipped().findTemplate("weapons/gun_bullet");
    const Bullet* round = engine.scene().system<TemplatePrototypes>().component<Bullet>(bullet);
    if (!round) return r;
    engine.step();
    // Steady chase first: the target turns, the shooter follows its track from behind.
    const float hp = target.health->hp;
    const float dt = engine.time().fixedDeltaTime;
    float nextShot = 0;
    for (float t = 0; t < kBurst + 1.5f && target.health->vehicle_state == QenPSP::VehicleState::Alive; t += dt) {
      const ab::Vec3 toTarget = target.entity->transform().position() - shooter.entity->transform().position();
      shooter.mover->velocity = toTarget.normalized() * kSpeed;
      const ab::Vec3 aim = lead(shooter, target, round->speed);
      shooter.entity->transform().setRotation(ab::Quat::lookRotation(aim - shooter.sight->transform().position()));
      if (t < kBurst && t >= nextShot) {
        ab::Entity* muzzle = shooter.muzzles[r.fired % shooter.muzzles.size()];
        QenPSP::NFpp::CannonFire(bullet, &muzzle->transform(), shooter.health, false);
        ++r.fired;
        nextShot += kFireRate;
      }
      engine.step();
    }
    r.hits = static_cast<int>(std::lround((hp - target.health->hp) / round->damage));
    r.killed = target.health->vehicle_state != QenPSP::VehicleState::Alive;
    return r;
  }
};

TEST_F(GunBurst, TwoSecondsOnTheLeadKillATargetFlyingStraightOrTurning) {
  ASSERT_TRUE(shipped().ok());
  struct Case {
    const char* shooter;
    const char* target;
    float range;  // m
    float turn;   // g of the target's level turn
  };
  const Case cases[] = {
      {"aircraft/kestrel", "aircraft/kestrel", 300, 0},  {"aircraft/kestrel", "aircraft/spontoon", 600, 0},
      {"aircraft/kestrel", "aircraft/voulge", 700, 0},   {"aircraft/kestrel", "aircraft/kestrel", 400, 3},
      {"aircraft/bittern", "aircraft/fauchard", 500, 0}, {"aircraft/lancer", "aircraft/guisarme", 350, 2},
  };
  for (const Case& c : cases) {
    const BurstResult r = burst(c.shooter, c.target, c.range, c.turn);
    EXPECT_TRUE(r.killed) << c.shooter << " at " << c.target << ", " << c.range << " m, " << c.turn << " g: " << r.hits
                          << " of " << r.fired << " rounds hit";
  }
}

}  // namespace
