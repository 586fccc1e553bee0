#pragma once
// An aircraft in miniature for the controller's tests: a body that hangs where it is put, a flight
// model that does not step (the tests set what it reports), health, identity and the controller
// with two primary pylons and a missile template.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/battle/airfield.hpp"
#include "game/combat/bullet.hpp"
#include "game/combat/missile.hpp"
#include "game/pilot/bot_controls.hpp"
#include "tests/game/combat/combat_fixture.hpp"

struct Aircraft {
  ab::Entity* entity = nullptr;
  bot_controls* controls = nullptr;
  NFM* fm = nullptr;
  boom_f* health = nullptr;
  ab::Rigidbody* body = nullptr;
};

struct PilotTest : CombatTest {
  static constexpr int kBaseWeight = 9000;
  static constexpr int kMissileMass = 85;
  ab::Template missileTemplate;
  ab::Template bulletTemplate;

  void SetUp() override {
    CombatTest::SetUp();
    missileTemplate.id = "test/missile";
    missileTemplate.root.name = "Missile";
    missileTemplate.root.tag = "MSL";
    missileTemplate.root.add<Missile>([](Missile& m) {
      m.mass = kMissileMass;
      m.movespeed = 600;
      m.max_lockdis = 3000;
      m.guide_type = QenPSP::MissileGuideType::allAspect_Infrared;
    });
    bulletTemplate.id = "test/bullet";
    bulletTemplate.root.name = "Bullet";
    bulletTemplate.root.add<Bullet>([](Bullet& b) { b.speed = 800; });
  }

  // Set the controller's fields in `setup` before it starts; begin() starts it.
  template <class Setup>
  Aircraft aircraft(const std::string& name, ab::Vec3 position, Setup setup) {
    Aircraft a;
    a.entity = scene().createEntity(name);
    a.entity->transform().setPosition(position);
    a.body = a.entity->addComponent<ab::Rigidbody>();
    a.body->useGravity = false;
    a.body->inertiaTensor = {0, 0, 0};
    a.entity->addComponent<ab::BoxCollider>()->size = {2, 1, 8};
    a.fm = a.entity->addComponent<NFM>();
    a.fm->setEnabled(false);
    a.fm->rig = a.body;
    a.fm->baseWeight = kBaseWeight;
    a.fm->fmState = NFM::FlightModelState::OnAir;
    UI* ui = a.entity->addComponent<UI>();
    ui->name = name;
    ui->team = QenPSP::Team::ChaGuan;
    a.health = a.entity->addComponent<boom_f>();
    a.health->hp_max = 1000;
    a.health->mod_body = scene().createEntity("Body", a.entity);
    a.controls = a.entity->addComponent<bot_controls>();
    a.controls->holdCommands = true;  // the controller's own tests; the bot pilot's tests clear it
    a.controls->primWeapon = {missileTemplate.id, &missileTemplate};
    a.controls->bullet = {bulletTemplate.id, &bulletTemplate};
    for (int k = 0; k < 2; ++k) {
      ab::Entity* pylon = scene().createEntity("Prim" + std::to_string(k), a.entity);
      pylon->transform().setLocalPosition({k == 0 ? -3.0f : 3.0f, -0.5f, 0});
      a.controls->primWeaponPylons.emplace_back(pylon);
    }
    ab::Entity* gun = scene().createEntity("Gun0", a.entity);
    gun->transform().setLocalPosition({0, 0, 5});
    a.controls->cannons.emplace_back(gun);
    setup(*a.controls);
    return a;
  }
  Aircraft aircraft(const std::string& name, ab::Vec3 position = {0, 3000, 0}) {
    return aircraft(name, position, [](bot_controls&) {});
  }
  // Missiles launched so far, in launch order.
  std::vector<Missile*> launched() {
    std::vector<Missile*> out;
    for (auto& e : scene().entities())
      if (e->activeInHierarchy() && e->compareTag("MSL"))
        if (auto* m = e->getComponent<Missile>()) out.push_back(m);
    return out;
  }
};
