// One fixed step of every ground unit of the battle map (the shipped templates on the map's
// sites, over flat ground) with 64 aircraft in the air among them: half of them close enough to
// be engaged, the rest far out. The step includes what the units make: bullets and missiles.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/content_startup.hpp"
#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/battle/map_description.hpp"
#include "game/combat/battle_links.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/game_content.hpp"
#include "game/ground/ground_forces.hpp"

namespace {

constexpr int kAircraft = 64;
constexpr float kWarmUpSeconds = 5;

std::shared_ptr<const ab::Content> content() { return shippedGameContent(); }

struct ListOnlySpawnSystem : SpawnSystem {
  void spawn_vehicle(QenPSP::PlayerConfig, ab::Ref<Player>) override {}
};

void aircraft(ab::Scene& scene, QenPSP::Team team, ab::Vec3 at, ab::Vec3 velocity) {
  ab::Entity* e = scene.createEntity("Aircraft");
  e->setTag(team == QenPSP::Team::ChaGuan ? "ChaGuan" : "DaFangKuai");
  e->setLayer(8);
  e->transform().setPosition(at);
  auto* body = e->addComponent<ab::Rigidbody>();
  body->useGravity = false;
  body->inertiaTensor = {0, 0, 0};
  body->setVelocity(velocity);
  e->addComponent<ab::BoxCollider>()->size = {10, 3, 14};
  UI* label = e->addComponent<UI>();
  label->team = team;
  boom_f* health = e->addComponent<boom_f>();
  health->hp_max = 1000;
  health->god_mode = true;  // the figures are for a steady picture
}

// `withUnits` false leaves the ground units out: the same aircraft and ground, for comparison.
void GroundStep(benchmark::State& state) {
  ab::log::setStderrLevel(ab::log::Level::Error);
  const bool withUnits = state.range(0) != 0;
  const auto* map = content()->asset<battle::MapDescription>("maps/battle");
  const ab::Template* forcesTemplate = content()->findTemplate("units/ground_forces");
  if (!map || !forcesTemplate) {
    state.SkipWithError("no battle map or ground forces");
    return;
  }
  ab::Engine engine;
  ab::Scene& scene = engine.scene();
  scene.system<ab::PhysicsWorld>();
  scene.createEntity("Spawn")->addComponent<ListOnlySpawnSystem>();
  ab::Entity* ground = scene.createEntity("Ground");
  ground->transform().setPosition({0, -5, 0});
  ground->addComponent<ab::BoxCollider>()->size = {120000, 10, 120000};

  std::vector<GroundSite> sites;
  for (const battle::UnitSite& s : map->sites) {
    ab::Entity* marker = scene.createEntity("site");
    marker->transform().setPositionAndRotation({s.position.x, 0.1f, s.position.y}, ab::Quat::euler(0, s.heading, 0));
    sites.push_back({s.kind, s.team, marker});
  }
  ab::Entity* forcesEntity = scene.instantiate(*forcesTemplate, nullptr);
  size_t units = 0;
  if (withUnits) {
    units = forcesEntity->getComponent<GroundForces>()->place(sites).size();
    forcesEntity->setActive(true);
  }
  // Half the aircraft pass near an enemy site, the rest fly high and far from every site.
  for (int i = 0; i < kAircraft; ++i) {
    const battle::UnitSite& s = map->sites[size_t(i) % map->sites.size()];
    const QenPSP::Team enemy = s.team == QenPSP::Team::ChaGuan ? QenPSP::Team::DaFangKuai : QenPSP::Team::ChaGuan;
    if (i < kAircraft / 2)
      aircraft(scene, enemy, {s.position.x + 700, 600, s.position.y - 500}, {0, 0, 5});
    else
      aircraft(scene, enemy, {s.position.x + 30000, 8000, s.position.y}, {0, 0, 200});
  }
  for (int i = 0; i < int(kWarmUpSeconds / ab::kFixedStep); ++i) engine.step();
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.step();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["units"] = double(units);
  // The whole step shared out; take the run without units from it for the units' own share.
  if (units > 0 && state.iterations() > 0) state.counters["step_us_per_unit"] = seconds * 1e6 / double(state.iterations()) / double(units);
}

}  // namespace

BENCHMARK(GroundStep)->Name("Ground/Step")->ArgName("units")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(1);
