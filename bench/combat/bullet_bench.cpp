// Gun bullets at battle scale: 2000 live bullets among 64 aircraft-sized targets, swept each step
// against the targets' colliders; their create-fly-destroy throughput; and the whole physics step
// of 64 aircraft with 2000 bullets, against the same bullets flown as continuous-collision bodies.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/bullet.hpp"
#include "game/combat/bullet_space.hpp"
#include "game/combat/nfpp.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"

namespace {

using namespace ab;

constexpr int kTargets = 64;
constexpr int kBullets = 2000;
constexpr float kArena = 6000;      // m, edge of the cube the battle fills
constexpr float kNearShare = 0.5f;  // of the bullets, fired from close behind a target toward it

struct Arena {
  Engine engine;
  std::vector<Entity*> targets;
  Template bullet;
  Random rng{7};

  Scene& scene() { return engine.scene(); }

  // `bodies`: bullets carry a trigger box and a continuous-collision body instead of being swept.
  explicit Arena(bool bodies = false) {
    scene().system<PhysicsWorld>();
    for (int i = 0; i < kTargets; ++i) {
      Entity* e = scene().createEntity("jet");
      e->transform().setPosition(randomPoint());
      auto* rb = e->addComponent<Rigidbody>();
      rb->useGravity = false;
      rb->inertiaTensor = {0, 0, 0};
      rb->setVelocity(randomDir() * 250);
      e->addComponent<BoxCollider>()->size = {10, 2.5f, 15};
      e->addComponent<UI>();
      e->addComponent<boom_f>()->hp_max = 1e9f;
      targets.push_back(e);
    }
    bullet.id = "bench/bullet";
    bullet.root.add<Bullet>([](Bullet& b) {
      b.speed = 800;
      b.damage = 1;
    });
    if (bodies) {
      bullet.root.add<Rigidbody>([](Rigidbody& rb) {
        rb.useGravity = false;
        rb.inertiaTensor = {0, 0, 0};
        rb.collisionDetectionMode = CollisionDetectionMode::Continuous;
      });
      bullet.root.add<BoxCollider>([](BoxCollider& c) {
        c.size = {0.2f, 0.2f, 0.6f};
        c.isTrigger = true;
      });
      bullet.root.components[0].link = [](Component& c, Entity& root) {
        auto& b = static_cast<Bullet&>(c);
        b.rigidbody = root.getComponent<Rigidbody>();
        b.box = root.getComponent<BoxCollider>();
      };
    }
    engine.step();
  }
  Vec3 randomPoint() { return {rng.range(0.0f, kArena), rng.range(500.0f, 500 + kArena), rng.range(0.0f, kArena)}; }
  Vec3 randomDir() { return Vec3{rng.range(-1.0f, 1.0f), rng.range(-0.3f, 0.3f), rng.range(-1.0f, 1.0f)}.normalized(); }
  // One bullet, either aimed at a target from up to 600 m behind or loose somewhere in the arena.
  void fire() {
    Entity* muzzle = muzzle_ ? muzzle_ : (muzzle_ = scene().createEntity("muzzle"));
    if (rng.value() < kNearShare) {
      Entity* t = targets[size_t(rng.range(0, kTargets))];
      const Vec3 at = t->transform().position();
      const Vec3 from = at - randomDir() * rng.range(50.0f, 600.0f);
      muzzle->transform().setPositionAndRotation(from, Quat::lookRotation((at - from).normalized()));
    } else {
      muzzle->transform().setPositionAndRotation(randomPoint(), Quat::lookRotation(randomDir()));
    }
    QenPSP::NFpp::CannonFire(&bullet, &muzzle->transform(), nullptr, false);
  }
  void fill(int n) {
    for (int i = 0; i < n; ++i) fire();
    engine.step();  // the copies start and join the sweep
  }
  Entity* muzzle_ = nullptr;
};

// The sweep alone: one BulletSpace step with 2000 live bullets among 64 moving targets.
void BulletSweep(benchmark::State& state) {
  Arena a;
  a.fill(kBullets);
  BulletSpace& space = a.scene().system<BulletSpace>();
  int steps = 0;
  for (auto _ : state) {
    space.fixedStep(kFixedStep);
    if (++steps % 100 == 0) {  // bullets would be 2 s old: start a fresh volley
      state.PauseTiming();
      a.engine.stepSeconds(Bullet::kLifetime + 0.1f);
      a.fill(kBullets);
      state.ResumeTiming();
    }
  }
  state.counters["bullets"] = double(space.bulletCount());
}
BENCHMARK(BulletSweep)->Name("Combat/BulletSweep/2000x64")->Unit(benchmark::kMicrosecond);

// Bullets made, flown for their 5 s and destroyed, at 2000 live: 8 new ones every step.
void BulletLifecycle(benchmark::State& state) {
  Arena a;
  constexpr int kPerStep = kBullets / int(Bullet::kLifetime / kFixedStep);
  for (int i = 0; i < int(Bullet::kLifetime / kFixedStep); ++i) {
    for (int k = 0; k < kPerStep; ++k) a.fire();
    a.engine.step();
  }
  for (auto _ : state) {
    for (int k = 0; k < kPerStep; ++k) a.fire();
    a.engine.step();
  }
  state.SetItemsProcessed(state.iterations() * kPerStep);
  state.counters["live"] = double(a.scene().system<BulletSpace>().bulletCount());
}
BENCHMARK(BulletLifecycle)->Name("Combat/BulletLifecycle/2000live")->Unit(benchmark::kMicrosecond);

// The physics step (bodies, contacts and the bullet sweep) of 64 aircraft with 2000 bullets.
void PhysicsStep(benchmark::State& state) {
  const bool bodies = state.range(0) != 0;
  Arena a(bodies);
  a.fill(kBullets);
  PhysicsWorld& world = a.scene().system<PhysicsWorld>();
  BulletSpace& space = a.scene().system<BulletSpace>();
  int steps = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    world.fixedStep(kFixedStep);
    space.fixedStep(kFixedStep);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    if (++steps % 100 == 0) {
      a.engine.stepSeconds(Bullet::kLifetime + 0.1f);
      a.fill(kBullets);
    }
  }
}
BENCHMARK(PhysicsStep)->Name("Combat/PhysicsStep/64aircraft2000bullets/swept")->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PhysicsStep)->Name("Combat/PhysicsStep/64aircraft2000bullets/continuousBodies")->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
