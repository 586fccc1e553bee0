// The controller's weapon side: gun cycle, launches and their cool-down, pylons, rearming.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/combat/bullet.hpp"
#include "tests/game/pilot/pilot_fixture.hpp"

namespace {

using QenPSP::SelectWeapon;

// Exercises the controller's ammunition counts and what must stay in step with them: the muzzle
// that fires, the pylons shown, the missile handed on. The tests mostly call the controller's
// methods directly and read the outcome from launched() or the residue fields; seconds() runs only
// where a fire rate or a cool-down is at stake. LaunchMissile(0) leaves no cool-down beyond the
// next frame, whereas CmdLaunchMissile() goes through the bot's regular one.
TEST_F(PilotTest, GunsFireTheMuzzlesInTurn) {
  for (int muzzles : {1, 2}) {
    Aircraft a = aircraft("gunner", {0, 3000, 0}, [&](bot_controls& c) {
      if (muzzles == 2) {
        // One metre to the side, so the x of a fresh bullet tells which muzzle it left.
        ab::Entity* second = scene().createEntity("Gun1", &c.entity());
        second->transform().setLocalPosition({1, 0, 5});
        c.cannons.emplace_back(second);
      }
    });
    begin();
    std::vector<float> xs;  // muzzle of each shot, by its sideways position
    for (int shot = 0; shot < 4; ++shot) {
      // New entities are appended, so the bullet of this shot lies from the old count on; with no
      // step in between it is still at its muzzle.
      const size_t before = scene().entityCount();
      a.controls->CannonFire();
      for (size_t i = before; i < scene().entityCount(); ++i)
        if (scene().entities()[i]->getComponent<Bullet>()) xs.push_back(scene().entities()[i]->transform().position().x);
    }
    const std::vector<float> expected = muzzles == 2 ? std::vector<float>{0, 1, 0, 1} : std::vector<float>{0, 0, 0, 0};
    EXPECT_EQ(xs, expected) << muzzles << " muzzles";
    EXPECT_EQ(a.controls->residueBullets, a.controls->maxBullet - 4);
    scene().destroy(a.entity);
    engine.step();
  }
}

TEST_F(PilotTest, GunCycleFiresAtTheFireRateWhileTheTriggerIsHeldAndNotOnTheGround) {
  Aircraft a = aircraft("gunner");
  begin();
  a.controls->fire = true;
  seconds(1);
  EXPECT_NEAR(a.controls->maxBullet - a.controls->residueBullets, 20, 1);
  // The trigger stays held, so the ground state alone has to silence the guns.
  a.fm->fmState = NFM::FlightModelState::OnGround;
  const int left = a.controls->residueBullets;
  seconds(0.5f);
  EXPECT_EQ(a.controls->residueBullets, left);
}

TEST_F(PilotTest, PylonsFollowARearmAndAChangeOfTheSecondarySet) {
  Aircraft a = aircraft("striker");
  std::vector<ab::Entity*> ground;
  for (int k = 0; k < 2; ++k) {
    ab::Entity* pylon = scene().createEntity("ToGround" + std::to_string(k), a.entity);
    pylon->setActive(false);
    a.controls->customToGroundWeaponPylons.emplace_back(pylon);
    ground.push_back(pylon);
  }
  a.controls->maxCustomToGroundWeapon = 2;
  a.controls->maxCustomToAirWeapon = 2;  // both sets hold two, so only the set tells them apart
  a.controls->customToGroundWeapon = {missileTemplate.id, &missileTemplate};
  begin();
  ab::Entity* pylon1 = a.controls->primWeaponPylons[1].get();
  a.controls->LaunchMissile(0);
  ASSERT_FALSE(pylon1->activeSelf());
  a.controls->Reload();
  EXPECT_TRUE(pylon1->activeSelf()) << "a rearm loads the pylon again";
  // A second rearm, with the counts already full, must not hide the pylon again.
  a.controls->Reload();
  EXPECT_TRUE(pylon1->activeSelf());
  EXPECT_FALSE(ground[0]->activeSelf() || ground[1]->activeSelf()) << "the air set is carried";
  // The same counts with another set: the new set's pylons show.
  ASSERT_EQ(a.controls->residueSecoWeapons, 2);
  a.controls->loadingSecoWeapon = QenPSP::LoadingSecoWeaponType::CustomToGroundWeapon;
  a.controls->Update_Missile_Model();
  EXPECT_TRUE(ground[0]->activeSelf() && ground[1]->activeSelf());
}

TEST_F(PilotTest, MissilesLeaveFromTheHighestLoadedPylonAndHideIt) {
  Aircraft a = aircraft("striker");
  begin();
  ab::Entity* pylon0 = a.controls->primWeaponPylons[0].get();
  ab::Entity* pylon1 = a.controls->primWeaponPylons[1].get();
  EXPECT_TRUE(pylon0->activeSelf() && pylon1->activeSelf());
  a.controls->LaunchMissile(0);
  ASSERT_EQ(launched().size(), 1u);
  // No step has run since the launch, so the missile still sits exactly where its pylon is.
  EXPECT_EQ(launched()[0]->transform().position(), pylon1->transform().position());
  EXPECT_TRUE(pylon0->activeSelf());
  EXPECT_FALSE(pylon1->activeSelf());
  engine.step();  // a bot's cool-down of 0 s ends at the next frame
  a.controls->LaunchMissile(0);
  ASSERT_EQ(launched().size(), 2u);
  EXPECT_EQ(launched()[1]->transform().position(), pylon0->transform().position());
  EXPECT_FALSE(pylon0->activeSelf());
  engine.step();
  // The aircraft carries two, so a third call must launch nothing even though the cool-down is
  // over.
  a.controls->LaunchMissile(0);
  EXPECT_EQ(launched().size(), 2u) << "none left";
}

TEST_F(PilotTest, ABotWaitsOutItsCoolDownAPlayerLaunchesAgainAtOnce) {
  for (bool player : {false, true}) {
    Aircraft a = aircraft(player ? "player" : "bot", {player ? 500.0f : 0.0f, 3000, 0},
                          [&](bot_controls& c) { c.isPlayer = player; });
    begin();
    // The bot of the first round stays in the scene with its missiles, so the player's launches
    // are counted from here.
    const size_t before = launched().size();
    a.controls->CmdLaunchMissile();
    a.controls->CmdLaunchMissile();
    EXPECT_EQ(launched().size() - before, player ? 2u : 1u);
    if (!player) {
      // 4.9 s and then 0.2 s more bracket a cool-down of 5 s: refused just before, granted at 5.1
      // s.
      seconds(4.9f);
      a.controls->CmdLaunchMissile();
      EXPECT_EQ(launched().size() - before, 1u) << "still cooling down";
      seconds(0.2f);
      a.controls->CmdLaunchMissile();
      EXPECT_EQ(launched().size() - before, 2u);
    }
  }
}

TEST_F(PilotTest, ALaunchWithoutATargetStillLeavesWithNone) {
  Aircraft a = aircraft("striker");
  begin();
  a.controls->LaunchMissile(0);
  ASSERT_EQ(launched().size(), 1u);
  EXPECT_FALSE(launched()[0]->weapon_config.target);
  EXPECT_EQ(launched()[0]->weapon_config.root.get(), a.health);
  // The launch leaves the missile in guideMissile even though it has no target to guide to.
  EXPECT_TRUE(a.controls->guideMissile);
}

TEST_F(PilotTest, ReloadRestoresHealthLoopReloadRefillsOnlyEmptyStores) {
  Aircraft a = aircraft("striker");
  begin();
  a.controls->LaunchMissile(0);
  a.controls->residueBullets = 0;
  a.controls->residueFlare = 5;
  a.health->hp = 400;
  // Only the bullets have reached zero; the one missile, the 5 flares and the damage must be left
  // alone.
  a.controls->LoopReload();
  EXPECT_EQ(a.controls->residueBullets, a.controls->maxBullet);
  EXPECT_EQ(a.controls->residuePrimWeapons, 1) << "one missile left is not empty";
  EXPECT_EQ(a.controls->residueFlare, 5);
  EXPECT_EQ(a.health->hp, 400);
  // The check has to be scheduled again after it runs, or a store emptied later would not be
  // refilled.
  EXPECT_TRUE(a.controls->isScheduled(bot_controls::kLoopReload));
  a.controls->Reload();
  EXPECT_EQ(a.controls->residuePrimWeapons, 2);
  EXPECT_EQ(a.controls->residueFlare, a.controls->maxFlare);
  EXPECT_EQ(a.health->hp, 1000);
  EXPECT_TRUE(a.controls->primWeaponPylons[1]->activeSelf());
}

TEST_F(PilotTest, FlaresGoToTheHealthComponentEvenOnTheGroundButNotWhenDead) {
  Aircraft a = aircraft("pilot", {0, 3000, 0}, [&](bot_controls& c) {
    // The missile template doubles as the flare, so that launched() finds it.
    c.flare = {missileTemplate.id, &missileTemplate};
    c.maxFlare = 2;
  });
  begin();
  // The same ground state stops the guns but must not stop the flares.
  a.fm->fmState = NFM::FlightModelState::OnGround;
  a.controls->LaunchFlare();
  ASSERT_EQ(launched().size(), 1u);
  EXPECT_EQ(a.health->flareObject.get(), launched()[0]);
  EXPECT_EQ(launched()[0]->weapon_config.root_ui.get(), a.entity->getComponent<UI>());
  EXPECT_EQ(launched()[0]->weapon_config.lunchVelocity, ab::Vec3{});
  // One flare is left at this point, so the refusal comes from the death and not from an empty
  // store.
  a.health->vehicle_state = QenPSP::VehicleState::Death;
  a.controls->LaunchFlare();
  EXPECT_EQ(launched().size(), 1u);
  EXPECT_EQ(a.controls->residueFlare, 1);
}

TEST_F(PilotTest, ToggleNeverSelectsASecondaryThatIsNotCarried) {
  for (bool carried : {false, true}) {
    Aircraft a = aircraft("pilot", {0, 3000, 0}, [&](bot_controls& c) {
      c.loadingSecoWeapon = QenPSP::LoadingSecoWeaponType::CustomToAirWeapon;
      // The type of secondary is set in both cases; only here does a weapon come with it.
      if (carried) c.customToAirWeapon = {missileTemplate.id, &missileTemplate};
    });
    begin();
    std::vector<SelectWeapon> seen;
    for (int i = 0; i < 3; ++i) {
      // Passing nonSelect asks for the other weapon rather than for none.
      a.controls->SwitchWeapon(SelectWeapon::nonSelect);
      seen.push_back(a.controls->selectWeapon);
    }
    const auto P = SelectWeapon::primaryWeapon, S = SelectWeapon::secondWeapon;
    // Three calls show the way there, back and there again; with no secondary carried the
    // selection stays on the primary.
    EXPECT_EQ(seen, carried ? (std::vector<SelectWeapon>{S, P, S}) : (std::vector<SelectWeapon>{P, P, P}));
    scene().destroy(a.entity);
    engine.step();
  }
}

}  // namespace
