// A shipped missile site against an aircraft flying over it at 3000 m: the site takes it at its
// first scan, launches, and its missile hits; with the shipped ground-controlled site the same.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/battle_links.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/ground/missile_launcher.hpp"
#include "tests/scenario/scenario_content.hpp"

using ab::Vec3;

namespace {

struct ListOnlySpawnSystem : SpawnSystem {
  void spawn_vehicle(QenPSP::PlayerConfig, ab::Ref<Player>) override {}
};

struct Outcome {
  int launches = 0;
  float firstLaunch = -1;  // s
  float hitAt = -1;        // s
  QenPSP::UnitIdentity hitBy;
};

Outcome flyOver(const std::string& siteTemplate) {
  ab::Engine engine;
  ab::Scene& scene = engine.scene();
  scene.system<ab::PhysicsWorld>();
  scene.createEntity("Spawn")->addComponent<ListOnlySpawnSystem>();
  ab::Entity* ground = scene.createEntity("Ground");
  ground->transform().setPosition({0, -5, 0});
  ground->addComponent<ab::BoxCollider>()->size = {60000, 10, 60000};

  const ab::Template* t = ab::shippedContent().findTemplate(siteTemplate);
  EXPECT_NE(t, nullptr) << siteTemplate;
  if (!t) return {};
  ab::Entity* site = scene.instantiate(*t, Vec3{0, 0.1f, 0}, ab::Quat::identity());

  // The aircraft: 8 km out, 3000 m up, 200 m/s straight over the site.
  ab::Entity* plane = scene.createEntity("Plane");
  plane->setTag("ChaGuan");
  plane->setLayer(8);
  plane->transform().setPosition({0, 3000, -8000});
  auto* body = plane->addComponent<ab::Rigidbody>();
  body->useGravity = false;
  body->inertiaTensor = {0, 0, 0};
  body->mass = 8000;
  plane->addComponent<ab::BoxCollider>()->size = {10, 3, 14};
  UI* label = plane->addComponent<UI>();
  label->name = "over";
  label->team = QenPSP::Team::ChaGuan;
  boom_f* health = plane->addComponent<boom_f>();
  health->hp_max = 100000;  // survives to be hit again and again; the first hit is what counts
  engine.step();
  body->setVelocity({0, 0, 200});

  Outcome out;
  MissileLauncher* launcher = site->getComponentInChildren<MissileLauncher>();
  EXPECT_NE(launcher, nullptr);
  if (!launcher) return out;
  const int rack = launcher->ammoCount;
  for (int i = 0; i < int(60 / ab::kFixedStep) && out.hitAt < 0; ++i) {
    engine.step();
    const float now = float(scene.time().time);
    if (out.firstLaunch < 0 && launcher->ammoCount < rack) out.firstLaunch = now;
    if (health->last_damage) {
      out.hitAt = now;
      out.hitBy = AttackerOf(*health->last_damage);
    }
  }
  out.launches = rack - launcher->ammoCount;
  return out;
}

TEST(MissileSiteEngagement, AnAircraftOverASiteAt3000MetresIsEngagedAndHit) {
  for (const char* id : {"units/sam_site_dfk", "units/gci_site_dfk"}) {
    SCOPED_TRACE(id);
    const Outcome o = flyOver(id);
    EXPECT_GE(o.firstLaunch, 1.0f);  // the first scan, a second after start-up
    EXPECT_LT(o.firstLaunch, 1.2f);
    ASSERT_GT(o.hitAt, 0) << "never hit";
    EXPECT_LT(o.hitAt, 40);
    EXPECT_EQ(o.hitBy.team, QenPSP::Team::DaFangKuai);  // the site takes the credit
    EXPECT_GE(o.launches, 1);
  }
}

}  // namespace
