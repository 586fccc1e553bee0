#pragma once
// Weapons built in code on top of the miniature battle: a missile entity with body, trigger
// colliders, explosion effect and an optional simple flight model, launched with a record.
#include <functional>

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/missile.hpp"
#include "game/flight/efm.hpp"
#include "game/sensors/easy_radar.hpp"
#include "tests/game/combat/combat_fixture.hpp"

struct MissileTest : CombatTest {
  enum class Body { Kinematic, Ballistic, Flying };

  // Ground under every test geometry, so radar seekers measure a height above it.
  void SetUp() override {
    CombatTest::SetUp();
    ab::Entity* ground = scene().createEntity("WideGround");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<ab::BoxCollider>()->size = {20000, 1, 20000};
  }

  struct Spec {
    Body body = Body::Kinematic;
    QenPSP::MissileGuideType kind = QenPSP::MissileGuideType::unGuided;
    ab::Vec3 position{0, 500, 0};
    ab::Vec3 euler{0, 0, 0};
    boom_f* launcher = nullptr;
    boom_f* target = nullptr;
    float fuseRadius = 0;  // no fuse collider when 0
    std::function<void(Missile&)> tune = nullptr;
  };

  Missile* launch(const Spec& s) {
    ab::Entity* e = scene().createEntity("Missile");
    e->setTag("MSL");
    e->transform().setPosition(s.position);
    e->transform().setEulerAngles(s.euler);
    auto* body = e->addComponent<ab::Rigidbody>();
    body->mass = 100;
    body->inertiaTensor = {0, 0, 0};
    body->useGravity = s.body == Body::Ballistic;
    body->isKinematic = s.body == Body::Kinematic;
    auto* box = e->addComponent<ab::BoxCollider>();
    box->size = {0.3f, 0.3f, 3};
    box->isTrigger = true;
    ab::SphereCollider* fuse = nullptr;
    if (s.fuseRadius > 0) {
      fuse = e->addComponent<ab::SphereCollider>();
      fuse->radius = s.fuseRadius;
      fuse->isTrigger = true;
    }
    auto* m = e->addComponent<Missile>();
    if (s.body == Body::Flying) {
      EFM* fm = e->addComponent<EFM>();
      fm->rotateSpeed = 40;
      fm->maxOverloadLimit = 30;
    }
    ab::Entity* fx = scene().createEntity("Explosion", e);
    fx->setActive(false);
    m->effect = fx;
    m->collider = box;
    m->fuse_collider = fuse;
    m->guide_type = s.kind;
    m->usePhysicsModel = s.body != Body::Kinematic;
    m->movespeed = 300;
    m->max_lockdis = 3000;
    m->damage = 100;
    m->K = 3;
    m->model = "test-missile";
    if (s.tune) s.tune(*m);
    QenPSP::Weapon_Config record;
    record.root = s.launcher;
    record.root_ui = s.launcher ? s.launcher->getComponent<UI>() : nullptr;
    record.target = s.target;
    m->GetConfig(record);
    return m;
  }

  // A radar on `u` holding `tracked` in single-target track. It is switched off, so the track
  // stays what the test sets whatever the geometry.
  EasyRadar* track(const Unit& u, boom_f* tracked) {
    EasyRadar* r = u.health->radar.get();
    if (!r) {
      r = u.entity->addComponent<EasyRadar>();
      r->setEnabled(false);
      u.health->radar = r;
    }
    r->selectRadarMode = RadarConfig::RadarMode::STT;
    r->radarTrackTargetInfo = {};
    r->radarTrackTargetInfo.targetGameObject = tracked;
    return r;
  }

  static void place(const Unit& u, ab::Vec3 position, ab::Vec3 euler = {}) {
    u.entity->transform().setPosition(position);
    u.entity->transform().setEulerAngles(euler);
  }
};
