#pragma once
// Ground units built in code on the miniature battle: a turret with yaw, pitch and muzzle parts,
// an anti-aircraft gun with an upward reference, a missile site, and targets that hang still in
// the air or fly at a set closing speed.
#include <cmath>

#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "game/combat/bullet.hpp"
#include "game/combat/missile.hpp"
#include "tests/game/combat/combat_fixture.hpp"

struct GroundTest : CombatTest {
  ab::Template bulletTemplate;
  ab::Template missileTemplate;

  void SetUp() override {
    CombatTest::SetUp();
    bulletTemplate.id = "test/bullet";
    bulletTemplate.root.name = "Bullet";
    bulletTemplate.root.add<Bullet>([](Bullet& b) {
      b.damage = 1;
      b.speed = 1000;
      b.model = "GUN";
    });
    // A ground-controlled missile whose seeker takes anything in range and in its cone.
    missileTemplate.id = "test/gci";
    missileTemplate.root.name = "GCI";
    missileTemplate.root.tag = "MSL";
    missileTemplate.root.add<ab::Rigidbody>([](ab::Rigidbody& b) {
      b.isKinematic = true;
      b.useGravity = false;
    });
    missileTemplate.root.add<Missile>([](Missile& m) {
      m.guide_type = QenPSP::MissileGuideType::groundContorlInterception;
      m.max_lockdis = 20000;
      m.launchMaxOffsetAngle = 30;
      m.guideTime = 1000;
    });
  }

  // A hostile unit hanging at `at`, moving with `velocity`, tagged for the turrets.
  Unit enemy(const std::string& name, ab::Vec3 at, ab::Vec3 velocity = {}) {
    Unit u = unit(name, QenPSP::Team::DaFangKuai, at);
    u.entity->setTag("DaFangKuai");
    u.health->god_mode = true;  // test bullets must not end the target
    u.entity->getComponent<ab::Rigidbody>()->setVelocity(velocity);
    return u;
  }
  // A hostile unit `range` m ahead of `from` along +z, closing on it at `closing` m/s.
  Unit closing(const std::string& name, ab::Vec3 from, float range, float closing) {
    return enemy(name, from + ab::Vec3{0, 0, range}, {0, 0, -closing});
  }

  // A friendly ground unit at `at` with the health component hosts expect, standing still.
  Unit site(const std::string& name, ab::Vec3 at) {
    Unit u = unit(name, QenPSP::Team::ChaGuan, at, 2000);
    u.health->unitType = QenPSP::UnitVagueType::Ground;
    u.health->vehicleId = -1;
    u.entity->getComponent<ab::Rigidbody>()->isKinematic = true;
    return u;
  }
};
