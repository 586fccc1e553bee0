// A shipped fighter's guns destroy a target flying ahead of it, and the kill goes to the shooter.
#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/nfpp.hpp"
#include "game/flight/nfm.hpp"
#include "game/combat/bullet_space.hpp"
#include "game/pilot/bot_controls.hpp"
#include "tests/game/combat/combat_fixture.hpp"
#include "tests/game/pilot/shipped_content.hpp"

namespace {

struct GunKill : CombatTest {
  struct Jet {
    ab::Entity* entity;
    NFM* fm;
    bot_controls* controls;
    boom_f* health;
  };
  // Where a bullet fired now meets the target, the target keeping its velocity.
  static ab::Vec3 lead(const Jet& shooter, const Jet& target) {
    const ab::Vec3 from = shooter.entity->transform().position();
    const ab::Vec3 at = target.entity->transform().position();
    const ab::Vec3 v = target.entity->getComponent<ab::Rigidbody>()->velocity();
    const float bulletSpeed = 800 + shooter.entity->getComponent<ab::Rigidbody>()->velocity().length();
    ab::Vec3 point = at;
    for (int i = 0; i < 3; ++i) point = at + v * (distance(point, from) / bulletSpeed);
    return point;
  }
  Jet spawn(const char* name, ab::Vec3 at, QenPSP::Team team) {
    const ab::Template* t = shippedContent().findTemplate("aircraft/lancer");
    ab::Entity* e = scene().instantiate(*t, at, ab::Quat::identity());
    e->setName(name);
    UI* ui = e->getComponent<UI>();
    ui->name = name;
    ui->team = team;
    Jet j{e, e->getComponent<NFM>(), e->getComponent<bot_controls>(), e->getComponent<boom_f>()};
    j.fm->engineSpeed = 1;
    j.fm->realInputGear = 0;
    j.fm->fmState = NFM::FlightModelState::OnAir;
    e->getComponent<ab::Rigidbody>()->setVelocity({0, 0, 250});
    return j;
  }
};

TEST_F(GunKill, GunsDestroyATargetFlyingFiveHundredMetresAheadAndTheShooterIsCredited) {
  ASSERT_TRUE(shippedContent().ok());
  Jet shooter = spawn("shooter", {0, 3000, 0}, QenPSP::Team::ChaGuan);
  Jet target = spawn("target", {0, 3000, 500}, QenPSP::Team::DaFangKuai);
  // The shooter is the player's aircraft: its sight steers onto the target, the trigger held.
  shooter.controls->isPlayer = true;
  PlayerAim* aim = scene().createEntity("Aim")->addComponent<PlayerAim>();
  begin();
  shooter.controls->fire = true;
  for (float t = 0; t < 20 && target.health->vehicle_state == QenPSP::VehicleState::Alive; t += kStep) {
    aim->aimPosition = lead(shooter, target);
    shooter.fm->inputThrottle = 1;
    target.fm->inputThrottle = 1;
    target.fm->inputRotate = {};
    engine.step();
  }
  ASSERT_NE(target.health->vehicle_state, QenPSP::VehicleState::Alive) << "the target survived 20 s of gunfire";
  EXPECT_EQ(shooter.health->vehicle_state, QenPSP::VehicleState::Alive);
  EXPECT_GT(scene().system<BulletSpace>().bulletCount(), 0u);
  ASSERT_TRUE(target.health->last_damage);
  EXPECT_EQ(target.health->last_damage->type, QenPSP::DamagerType::Bullet);
  seconds(boom_f::kBurnSeconds + 0.5f);  // the kill is credited at the explosion
  ASSERT_EQ(board->killBars.size(), 1u);
  EXPECT_EQ(board->killBars[0]->name, "shooter");
  EXPECT_EQ(board->killBars[0]->kill, 1);
}

TEST_F(GunKill, ARoundThroughEitherWingHitsEveryShippedAircraft) {
  // Straight down 2.5 m out from the centreline, a round every half metre along the aircraft: beside
  // every fuselage, so only a wing can be hit. Rounds once passed through the drawn wings and left a
  // one-metre fuselage to hit from behind.
  ASSERT_TRUE(shippedContent().ok());
  const ab::Template* round = shippedContent().findTemplate("weapons/gun_bullet");
  ASSERT_TRUE(round);
  const char* ids[] = {"kestrel", "pipit",   "dunlin",   "godwit",   "avocet",   "whimbrel", "sanderling", "bittern",
                       "spontoon", "voulge", "bardiche", "ranseur", "halberd", "lancer",   "guisarme",   "fauchard"};
  Unit gunner = unit("gunner", QenPSP::Team::ChaGuan, {0, 5000, 0});
  begin();
  for (const char* id : ids)
    for (float side : {-2.5f, 2.5f}) {
      SCOPED_TRACE(std::string(id) + (side < 0 ? " left" : " right"));
      const ab::Template* t = shippedContent().findTemplate(std::string("aircraft/") + id);
      ASSERT_TRUE(t);
      ab::Entity* jet = scene().instantiate(*t, {0, 3000, 0}, ab::Quat::identity());
      jet->getComponent<ab::Rigidbody>()->useGravity = false;
      jet->getComponent<NFM>()->setEnabled(false);
      boom_f* health = jet->getComponent<boom_f>();
      engine.step();
      const float before = health->hp;
      ab::Entity* muzzle = scene().createEntity("Muzzle");
      for (float z = -7; z <= 3; z += 0.5f) {
        muzzle->transform().setPositionAndRotation({side, 3030, z}, ab::Quat::lookRotation(ab::Vec3::down()));
        QenPSP::NFpp::CannonFire(round, &muzzle->transform(), gunner.health, false);
      }
      for (int i = 0; i < 10; ++i) engine.step();
      EXPECT_LT(health->hp, before);
      scene().destroy(jet);
      scene().destroy(muzzle);
      engine.step();
    }
}

}  // namespace
