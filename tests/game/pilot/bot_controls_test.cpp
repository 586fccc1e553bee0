// The controller's fixed step: who steers, blackout, mass, effects, dead aircraft.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/particle_system.hpp"
#include "game/flight/wing_anim.hpp"
#include "game/core/mathp.hpp"
#include "tests/game/frames_drawn.hpp"
#include "tests/game/pilot/pilot_fixture.hpp"

namespace {

using Trim = NFM::TrimMode;

TEST_F(PilotTest, PlayerStickInPitchOrYawTakesAllAxesRollOnlyKeepsAimFollowing) {
  struct Case {
    ab::Vec3 stick;
    Trim trim;
    bool followsAim;  // pitch and yaw still come from the sight steering
  };
  // Roll 0.6 alone leaves pitch and yaw to the sight and the trim full. Adding pitch 0.4, or
  // giving only yaw -0.3, hands all three axes to the stick, which then passes through unchanged,
  // zeros included.
  for (Case c : {Case{{0, 0, 0}, Trim::fullTrim, true}, Case{{0, 0, 0.6f}, Trim::fullTrim, true},
                 Case{{0.4f, 0, 0.6f}, Trim::onlyPitchTrim, false}, Case{{0, -0.3f, 0}, Trim::onlyPitchTrim, false}}) {
    Aircraft a = aircraft("player", {0, 3000, 0}, [](bot_controls& c) {
      c.isPlayer = true;
      c.pitch_K = {2, 0, 0};
      c.yaw_K = {2, 0, 0};
      c.roll_K = {2, 0, 0};
    });
    // The aim point sits up and to the right, so sight steering commands pitch and yaw.
    ab::Entity* aim = scene().createEntity("Aim");
    aim->addComponent<PlayerAim>()->aimPosition = {1000, 4000, 3000};
    begin();
    a.controls->inputRotate = c.stick;
    engine.step();
    const ab::Vec3 sent = a.fm->inputRotate;
    EXPECT_EQ(a.fm->trimState, c.trim);
    if (c.followsAim) {
      EXPECT_GT(sent.x, 0.1f) << "nose up toward the point";
      EXPECT_LT(sent.y, -0.1f) << "nose right toward the point";
      // With no roll on the stick the steering picks its own, so only a roll that the player gave
      // can be compared.
      if (c.stick.z != 0) {
        EXPECT_EQ(sent.z, c.stick.z);
      }
    } else {
      EXPECT_EQ(sent, c.stick);
    }
    // The aircraft and its aim point both go, with a step to finish the removal, so the next case
    // does not find an old aim point.
    scene().destroy(a.entity);
    scene().destroy(aim);
    engine.step();
  }
}

TEST_F(PilotTest, BlackoutRisesAQuarterPerSecondAtNineGAndStaysInItsBounds) {
  struct Case {
    float g;
    float start;
    float seconds;
    float expected;
  };
  // At 9 g one second adds 0.25, and two seconds from 0.9 would reach 1.4 but stop at 1. At 3 g
  // the value falls from 0.2 and stops at 0, while at 6 g it holds at 0.5.
  for (Case c : {Case{9, 0, 1, 0.25f}, Case{9, 0.9f, 2, 1}, Case{3, 0.2f, 1, 0}, Case{6, 0.5f, 1, 0.5f}}) {
    Aircraft a = aircraft("pilot");
    begin();
    a.controls->blackoutValue = c.start;
    a.fm->gForce = {0, c.g, 0};
    seconds(c.seconds);
    // The tolerance equals about 0.044 seconds of rise at a quarter per second, which leaves room
    // for the length of a fixed step.
    EXPECT_NEAR(a.controls->blackoutValue, c.expected, 0.011f) << c.g << " g from " << c.start;
    scene().destroy(a.entity);
    engine.step();
  }
}

TEST_F(PilotTest, MassFallsByOneMissilePerLaunchAndComesBackOnRearming) {
  Aircraft a = aircraft("striker");
  begin();
  EXPECT_EQ(a.body->mass, kBaseWeight + 2 * kMissileMass);
  // The controller sets the body's mass in its fixed step, so a step has to pass after the launch,
  // and again after the reload, before the mass is compared.
  a.controls->LaunchMissile(0.1f);
  engine.step();
  EXPECT_EQ(a.body->mass, kBaseWeight + kMissileMass);
  a.controls->Reload();
  engine.step();
  EXPECT_EQ(a.body->mass, kBaseWeight + 2 * kMissileMass);
}

TEST_F(PilotTest, VapourConeNearMachOneOnlyWhileTheBodyIsShown) {
  struct Case {
    float mach;
    bool bodyShown;
    bool plays;
  };
  drawFrames(engine);
  // Mach 0.98 and 1.02 must both stay without a cone, so the band around 0.995 lies inside them.
  // The last case repeats 0.995 with the body hidden.
  for (Case c : {Case{0.995f, true, true}, Case{1.02f, true, false}, Case{0.98f, true, false}, Case{0.995f, false, false}}) {
    Aircraft a = aircraft("fast");
    ab::ParticleSystem* cone = scene().createEntity("Cone", a.entity)->addComponent<ab::ParticleSystem>();
    // With no play on creation, a playing cone can only have been started by the controller.
    cone->playOnAwake = false;
    a.controls->sonicboomCloudEff = cone;
    begin();
    a.health->mod_body->setActive(c.bodyShown);
    // The Mach number is turned into a speed for an altitude of 3000, so a case means what it says
    // only while the aircraft flies at that height.
    a.body->setVelocity({0, 0, c.mach * Mathp::GetMachNumberInAlt(3000)});
    engine.step();
    EXPECT_EQ(cone->isPlaying(), c.plays) << "Mach " << c.mach;
    scene().destroy(a.entity);
    engine.step();
  }
}

// The gear carries the wheels, so it follows the lever with or without pictures; the contrail
// only plays when something draws.
TEST_F(PilotTest, TheGearFollowsItsLeverWhetherOrNotAnythingIsDrawn) {
  for (bool drawn : {false, true}) {
    if (drawn) drawFrames(engine);
    // A thousand above the contrail altitude, so height does not hold the contrail back and
    // drawing alone decides.
    Aircraft a = aircraft("high", {0, bot_controls::kContrailAltitude + 1000, 0});
    ab::ParticleSystem* contrail = scene().createEntity("Contrail", a.entity)->addComponent<ab::ParticleSystem>();
    contrail->stop(true);  // it played on creation
    a.controls->contrailEff = contrail;
    ab::Entity* gear = scene().createEntity("Gear", a.entity);
    a.controls->gears = gear;
    begin();
    a.fm->engineSpeed = 1;
    // The speed stays 50 below the limit for showing the gear, which leaves the lever to decide.
    a.body->setVelocity({0, 0, bot_controls::kGearShowSpeed - 50});
    for (bool down : {false, true, false}) {
      a.fm->inputGear = down;
      engine.step();
      EXPECT_EQ(gear->activeSelf(), down) << "drawn " << drawn;
    }
    EXPECT_EQ(contrail->isPlaying(), drawn);
    scene().destroy(a.entity);
    engine.step();
  }
}

// Each part turns to its flight-model value, also after holding one for a while (an unchanged value
// is not fed again), holds while the body is hidden and catches up once it shows; a part put in
// another's place is turned too.
TEST_F(PilotTest, AnimatedPartsFollowTheFlightModelThroughHoldsAndSwaps) {
  drawFrames(engine);
  Aircraft a = aircraft("jet");
  // Parts hang under the body model, so hiding the body hides them too. The zero angle differs
  // from both ends on y, so a part that leaves it out of the blend ends up in the wrong place.
  auto part = [&](const char* name, QenPSP::AnimType type) {
    WingAnim* w = scene().createEntity(name, a.health->mod_body.get())->addComponent<WingAnim>();
    w->type = type;
    w->minAngle = {-20, 0, 0};
    w->maxAngle = {30, 0, 0};
    w->zeroAngle = {0, 5, 0};
    return w;
  };
  WingAnim* elevator = part("Elevator", QenPSP::AnimType::Pitch);
  WingAnim* leg = part("Leg", QenPSP::AnimType::Gear);
  begin();
  // Works out the expected turn on its own: the size of the value, capped at 1, blends from the
  // zero angle to the maximum for positive values and otherwise to the minimum. For 0.5 that is
  // (15, 2.5, 0), for -0.25 it is (-5, 3.75, 0), and 0 gives the zero angle itself.
  auto turned = [](const WingAnim& w, float v) {
    const float t = std::min(std::fabs(v), 1.0f);
    const ab::Vec3& end = v > 0 ? w.maxAngle : w.minAngle;
    return ab::Quat::euler(w.zeroAngle + (end - w.zeroAngle) * t);
  };
  // The steps build on each other, so their order matters: each one relies on the values that the
  // step before it left on the parts.
  struct Step {
    const char* what;
    float pitch, gear;
    bool shown = true;
    bool swapElevator = false;
  } steps[] = {{"first", 0.5f, 1},
               {"held", 0.5f, 1},
               {"pitch moves, gear holds", -0.25f, 1},
               {"held again", -0.25f, 1},
               {"gear comes up", -0.25f, 0},
               {"hidden: nothing turns", 0.75f, 1, false},
               {"shown again: both catch up", 0.75f, 1},
               {"a new elevator with the same value", 0.75f, 1, true, true}};
  float shownPitch = 0, shownGear = 0;
  for (const Step& s : steps) {
    if (s.swapElevator) {
      scene().destroy(&elevator->entity());
      elevator = part("Elevator2", QenPSP::AnimType::Pitch);
      // The list still refers to the destroyed elevator, so it is written anew with the leg kept.
      // The pitch stays at 0.75, so a controller that looked only for changed values would leave
      // the new part unturned.
      a.controls->wingEffs = {ab::Ref<WingAnim>(elevator), ab::Ref<WingAnim>(leg)};
    }
    a.health->mod_body->setActive(s.shown);
    a.fm->animRotate = {s.pitch, 0, 0};
    a.fm->realInputGear = s.gear;
    engine.step();
    // The expected values move only while the body shows. In the hidden step they stay at -0.25
    // and 0 although the model already says 0.75 and 1, which the next step then has to reach.
    if (s.shown) shownPitch = s.pitch, shownGear = s.gear;
    EXPECT_EQ(elevator->transform().localRotation(), turned(*elevator, shownPitch)) << s.what;
    EXPECT_EQ(leg->transform().localRotation(), turned(*leg, shownGear)) << s.what;
  }
}

TEST_F(PilotTest, ADeadAircraftKeepsItsEffectsButSendsNoInput) {
  drawFrames(engine);
  Aircraft a = aircraft("wreck", {0, 3000, 0}, [](bot_controls& c) {
    c.isPlayer = true;
    c.pitch_K = {2, 0, 0};
  });
  ab::ParticleSystem* flame = scene().createEntity("Flame", a.entity)->addComponent<ab::ParticleSystem>();
  flame->playOnAwake = false;
  flame->startLifetime = 0.2f;
  a.controls->afterburnerEffs.emplace_back(flame);
  ab::Entity* aim = scene().createEntity("Aim");
  aim->addComponent<PlayerAim>()->aimPosition = {0, 5000, 3000};
  begin();
  a.health->vehicle_state = QenPSP::VehicleState::Death;
  // A living player would have this overwritten, since the aim point lies far above the nose.
  // 0.123 is a marker that must survive all ten steps.
  a.fm->inputRotate = {0.123f, 0, 0};
  a.fm->inputThrottle = 1;
  steps(10);
  EXPECT_EQ(a.fm->inputRotate, (ab::Vec3{0.123f, 0, 0}));
  EXPECT_TRUE(flame->isPlaying());
  EXPECT_GT(flame->startLifetime, 0.2f) << "full throttle grows the flame";
}

TEST_F(PilotTest, RearmsOnTheGroundNearTheFirstWaypointOnly) {
  // The two distances are meant to lie on either side of kRearmDistance. If that constant moves
  // past one of them, one half of the rule is no longer tested.
  for (float away : {100.0f, 200.0f}) {
    Aircraft a = aircraft("parked", {away, 2, 0});
    ab::Entity* field = scene().createEntity("Field");
    ab::Entity* wp = scene().createEntity("Runway", field);
    a.controls->airfield = field->addComponent<Airfield>();
    a.controls->airfield->landingWaypoints.emplace_back(wp->addComponent<Waypoint>());
    begin();
    a.fm->fmState = NFM::FlightModelState::OnGround;
    // Three rounds left stand for a partly used magazine: the count equals maxBullet afterwards
    // only if the aircraft was rearmed.
    a.controls->residueBullets = 3;
    a.health->hp = 10;
    engine.step();
    // Both sides are yes-or-no answers, so this fails when a near aircraft is not rearmed and also
    // when a distant one is.
    EXPECT_EQ(a.controls->residueBullets == a.controls->maxBullet, away < bot_controls::kRearmDistance) << away << " m";
    scene().destroy(a.entity);
    scene().destroy(field);
    engine.step();
  }
}

}  // namespace
