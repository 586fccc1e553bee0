// Missiles' share of a battle step: seeker re-check, proportional navigation and the simple
// flight model of many weapons in flight at once.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/unit_health.hpp"
#include "game/flight/efm.hpp"

namespace {

constexpr float kTargetDistance = 400000;  // m: far enough that nothing arrives while measured

// `count` radar-homing missiles (the kind with a height ray in its seeker test) flying at 64
// targets far ahead over flat ground, one step per iteration.
void missilesInFlight(benchmark::State& state) {
  ab::log::setStderrLevel(ab::log::Level::Warn);
  ab::Engine engine;
  ab::Scene& scene = engine.scene();
  scene.system<ab::PhysicsWorld>();
  ab::Entity* ground = scene.createEntity("Ground");
  ground->transform().setPosition({0, -0.5f, 0});
  ground->addComponent<ab::BoxCollider>()->size = {1e6f, 1, 1e6f};
  std::vector<boom_f*> targets;
  for (int i = 0; i < 64; ++i) {
    ab::Entity* t = scene.createEntity("Target");
    t->transform().setPosition({float(i % 8) * 300 - 1200, 3000 + float(i / 8) * 100, kTargetDistance});
    t->addComponent<ab::BoxCollider>()->size = {10, 3, 15};
    targets.push_back(t->addComponent<boom_f>());
  }
  const int count = int(state.range(0));
  for (int i = 0; i < count; ++i) {
    ab::Entity* e = scene.createEntity("Missile");
    e->setTag("MSL");
    e->transform().setPosition({float(i % 10) * 50, 3000, float(i / 10) * 50});
    auto* body = e->addComponent<ab::Rigidbody>();
    body->mass = 150;
    body->inertiaTensor = {0, 0, 0};
    auto* box = e->addComponent<ab::BoxCollider>();
    box->size = {0.2f, 0.2f, 3.6f};
    box->isTrigger = true;
    auto* m = e->addComponent<Missile>();
    EFM* fm = e->addComponent<EFM>();
    fm->rotateSpeed = 30;
    fm->maxOverloadLimit = 30;
    fm->wingArea = 0.25f;
    fm->aspectRatio = 2;
    fm->e = 0.8f;
    fm->maxLiftCoefficient = 1.2f;
    fm->maxDragCoefficient = 0.9f;
    fm->zeroDragCoefficient = 0.035f;
    fm->maxAngleOfAttack = 25;
    fm->trim = true;
    m->collider = box;
    m->effect = scene.createEntity("Explosion", e);
    m->guide_type = QenPSP::MissileGuideType::activeRadar;
    m->usePhysicsModel = true;
    m->engineWorkTime = {1e6f, 0};
    m->engineThrust = {6000, 0};
    m->max_lockdis = 1e6f;
    m->guideTime = 1e6f;
    m->guideWaitTime = 0;
    m->seekerMaxAngle = 90;
    m->K = 3;
    QenPSP::Weapon_Config record;
    record.target = targets[size_t(i) % targets.size()];
    record.lunchVelocity = {0, 0, 600};
    m->GetConfig(record);
  }
  engine.step();
  engine.step();
  for (auto _ : state) engine.step();
  // Time per iteration is one step of all of them; items per second gives the cost of one missile.
  state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(missilesInFlight)->Name("Combat/MissilesInFlight")->Arg(100)->Unit(benchmark::kMicrosecond);
