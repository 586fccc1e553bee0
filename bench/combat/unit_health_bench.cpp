// Units' share of a battle frame: every unit's half-HP smoke and detail switch, and a hit on each.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"

namespace {

void unitsFrame(benchmark::State& state, bool hitEveryUnit) {
  ab::log::setStderrLevel(ab::log::Level::Warn);  // the hit log line per hit is not what is measured
  ab::Engine engine;
  ab::Scene& scene = engine.scene();
  ab::Entity* cam = scene.createEntity("Camera");
  cam->setTag(std::string(ab::kMainCameraTag));
  cam->addComponent<ab::Camera>();
  std::vector<boom_f*> units;
  const int count = int(state.range(0));
  for (int i = 0; i < count; ++i) {
    ab::Entity* e = scene.createEntity("unit");
    e->transform().setPosition({float(i % 16) * 100, 1000, float(i / 16) * 100});
    e->addComponent<UI>()->team = i % 2 ? QenPSP::Team::ChaGuan : QenPSP::Team::DaFangKuai;
    auto* h = e->addComponent<boom_f>();
    h->hp_max = 1e9f;  // never dies: the steady state is measured
    h->mod_body = scene.createEntity("Body", e);
    h->mod_body_lod = scene.createEntity("BodyLOD", e);
    auto* smoke = scene.createEntity("Damage", e)->addComponent<ab::ParticleSystem>();
    smoke->playOnAwake = false;
    h->eff_half_hp_smoke = smoke;
    units.push_back(h);
  }
  engine.step();
  for (auto _ : state) {
    if (hitEveryUnit)
      for (boom_f* u : units) {
        auto d = std::make_shared<QenPSP::Damage>();
        d->get_damage = 1;
        u->GetDamage(d);
      }
    engine.step();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK_CAPTURE(unitsFrame, idle, false)->Name("Combat/UnitsFrame")->Arg(64)->Arg(256);
BENCHMARK_CAPTURE(unitsFrame, hit, true)->Name("Combat/UnitsFrameWithAHitEach")->Arg(64)->Arg(256);
