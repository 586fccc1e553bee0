// The bot's decision step: patrol, terrain escape, guns and dodges, running dry, the airfield.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/battle/summon.hpp"
#include "game/combat/unit_health.hpp"
#include "game/flight/nfm.hpp"
#include "game/pilot/bot_pilot.hpp"
#include "tests/game/pilot/pilot_fixture.hpp"

namespace {

using State = bot_controls::State;
using QenPSP::Team;
using QenPSP::WayPointType;

// Puts a bot into a chosen situation and checks what its decision step makes of it: the state in
// controls->action, the trigger, the stick and the bombs released. A test builds its aircraft and
// units, calls begin(), which already runs a first decision step, then mostly overwrites target,
// action or ammunition and steps the engine. Fields that must steer the first step are set before
// begin(), the others after it, or start-up could act on them early. Loops that build aircraft
// destroy them and step once more before the next case.
struct BotDecision : PilotTest {
  // A bot that runs its decision step over the fixture's ground (its flight model does not move it).
  Aircraft bot(ab::Vec3 at = {0, 3000, 0}) {
    return aircraft("bot", at, [](bot_controls& c) {
      c.holdCommands = false;
      c.primTargetTag = "DaFangKuai";
      c.targetPriority = {QenPSP::UnitVagueType::Aircraft};
      c.maxSelectDisByUnitType = {8000};
    });
  }
  // An enemy `ahead` metres in front of the bot, flying the way the bot does rotated by `yaw`.
  Unit enemyAhead(Aircraft& a, float ahead, float yaw) {
    // Ahead means +z, so this holds only while the bot is unrotated. Yaw 0 then makes a tail chase
    // and a yaw near 180 a head-on pass.
    Unit u = unit("enemy", Team::DaFangKuai, a.entity->transform().position() + ab::Vec3{0, 0, ahead});
    u.entity->setTag("DaFangKuai");
    u.entity->transform().setEulerAngles({0, yaw, 0});
    return u;
  }
  // List order matters, because targetWayPoint indexes landingWaypoints: entry 0 is the runway
  // end, a take-off counts up through the list and a landing starts at the last entry and counts
  // down. The field is also handed to the bot.
  Airfield* airfield(Aircraft& a, std::initializer_list<std::pair<WayPointType, ab::Vec3>> points) {
    ab::Entity* e = scene().createEntity("Airfield");
    Airfield* field = e->addComponent<Airfield>();
    for (const auto& [type, at] : points) {
      ab::Entity* w = scene().createEntity("Waypoint", e);
      w->transform().setPosition(at);
      Waypoint* wp = w->addComponent<Waypoint>();
      wp->type = type;
      field->landingWaypoints.emplace_back(wp);
    }
    a.controls->airfield = field;
    return field;
  }
};

TEST_F(BotDecision, AnIdleBotPicksItsFirstPatrolPointOnItsFirstStep) {
  Aircraft a = bot();
  ASSERT_EQ(a.controls->wayPoint, ab::Vec3{});
  begin();
  const ab::Vec3 p = a.controls->wayPoint;
  EXPECT_NE(p, ab::Vec3{});
  EXPECT_GE(p.x, -15000);
  EXPECT_LT(p.x, 15000);
  EXPECT_GE(p.y, 1500) << "the bot's altitude minus at most 1500";
  EXPECT_LT(p.y, 7500);
  engine.step();
  EXPECT_EQ(a.controls->wayPoint, p) << "kept until reached";
  EXPECT_EQ(a.controls->action, State::State_Idle);
}

TEST_F(BotDecision, HeightNeededToPullOutGrowsWithTheDive) {
  // 250 m/s at 20 deg/s: a turn radius of about 716 m.
  struct Case {
    float height, dive;
    bool escape;
  } cases[] = {{26, 0, false}, {24, 0, true}, {385, 30, false}, {380, 30, true}, {0, 0, true}};
  // The cases bracket the limit from both sides: about 25 m in level flight, about 383 m in a 30
  // deg dive. The second fits the turn radius times the sine of the dive, 716 * 0.5 = 358 m, on
  // top of the 25 m.
  for (const Case& c : cases) {
    bot_pilot::Terrain t;
    t.speed = 250;
    t.pitchRate = 20;
    t.height = c.height;
    t.diveAngle = c.dive;
    EXPECT_EQ(bot_pilot::terrainAhead(t), c.escape) << c.height << " m in a " << c.dive << " deg dive";
  }
  bot_pilot::Terrain wall;
  // In level flight 3000 m of height is ample, so only the obstacle on the path can raise the
  // alarm. It does so when it is reached sooner than the pull is finished: at 250 m/s the limit is
  // 4.5 * 250 = 1125 m, between the two distances tried.
  wall.speed = 250, wall.pitchRate = 20, wall.height = 3000, wall.pathHit = true;
  wall.hitDistance = 1000;  // 4 s away, a 90 deg pull takes 4.5 s
  EXPECT_TRUE(bot_pilot::terrainAhead(wall));
  wall.hitDistance = 1200;
  EXPECT_FALSE(bot_pilot::terrainAhead(wall));
}

TEST_F(BotDecision, WithNoGroundBelowTheBotStaysInRecoverAlt) {
  Aircraft a = bot({5000, 3000, 0});  // beyond the fixture's ground
  begin();
  a.entity->transform().setEulerAngles({-20, 0, 0});  // nose well up: the climb alone would end it
  steps(5);
  EXPECT_EQ(a.controls->action, State::State_RecoverAlt);
}

TEST_F(BotDecision, GunsOnlyInside800mAndAHeadOnPassBreaksAway) {
  // The aspect equals the yaw, as both aircraft sit on one line along z and the bot looks down it.
  // 790 m against 1000 m shows the gun range; 1100 m against 700 m at the same 178 deg shows that
  // the guns are considered before the break.
  struct Case {
    float ahead, yaw;
    bool fire;
    State state;
  } cases[] = {
      {1000, 0, false, State::State_Fight},  // tail chase, too far for the guns
      {790, 0, true, State::State_Fight},
      {1100, 178, false, State::State_Dodge},  // head-on: cease fire and break
      {700, 178, true, State::State_Fight},    // but in gun range the first gun row wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ahead) + " m, yaw " + std::to_string(c.yaw));
    Aircraft a = bot();
    Unit e = enemyAhead(a, c.ahead, c.yaw);
    begin();
    a.controls->target = e.health;
    a.controls->action = State::State_Fight;
    engine.step();
    EXPECT_EQ(a.controls->fire, c.fire);
    EXPECT_EQ(a.controls->action, c.state);
    scene().destroy(a.entity);
    scene().destroy(e.entity);
    engine.step();
  }
}

TEST_F(BotDecision, ADodgeEndsOnceTheAspectFallsBelow150) {
  Aircraft a = bot();
  Unit e = enemyAhead(a, 1100, 178);
  begin();
  a.controls->target = e.health;
  a.controls->action = State::State_Fight;
  engine.step();
  ASSERT_EQ(a.controls->action, State::State_Dodge);
  // Only the enemy's heading changes, and with the bot standing still the aspect follows it: 160
  // is above the limit, 140 below.
  e.entity->transform().setEulerAngles({0, 160, 0});
  engine.step();
  EXPECT_EQ(a.controls->action, State::State_Dodge) << "aspect 160";
  EXPECT_EQ(a.fm->inputRotate, (ab::Vec3{1, 1, 1})) << "full stick on every axis";
  e.entity->transform().setEulerAngles({0, 140, 0});
  engine.step();
  // Back to State_Idle, and in the same step on to the fight since the target is still there.
  EXPECT_EQ(a.controls->action, State::State_Fight);
  // The pass through State_Idle leaves its trace only here; a direct change from the dodge would
  // have left State_Dodge.
  EXPECT_EQ(a.controls->lastAction, State::State_Idle);
}

TEST_F(BotDecision, AGuidingSemiActiveMissileIsDodgedUntilItStopsGuiding) {
  Aircraft a = bot();
  begin();
  ab::Entity* me = scene().createEntity("sarh");
  me->transform().setPosition({0, 3000, 8000});
  Missile* m = me->addComponent<Missile>();
  m->setEnabled(false);
  m->guide_type = QenPSP::MissileGuideType::semi_activeRadar;
  m->guide = true;
  a.controls->discoverableMissile = m;
  a.controls->action = State::State_RecoverAlt;
  a.controls->lastAction = State::State_RecoverAlt;
  a.entity->transform().setEulerAngles({10, 0, 0});  // nose down: the climb goes on
  engine.step();
  EXPECT_EQ(a.controls->action, State::State_RecoverAlt) << "the terrain escape is not interrupted";
  a.entity->transform().setEulerAngles({0, 0, 0});
  // Level at 3000 m nothing asks for a climb, so the missile at 8000 m is free to decide the
  // state.
  a.controls->action = State::State_Idle;
  engine.step();
  EXPECT_EQ(a.controls->action, State::State_DodgeMissile);
  m->guide = false;
  engine.step();
  EXPECT_EQ(a.controls->action, State::State_Idle);
  m->guide = true;
  // Guiding again, but 10500 m off: now distance alone keeps the bot from dodging.
  me->transform().setPosition({0, 3000, 10500});
  engine.step();
  EXPECT_EQ(a.controls->action, State::State_Idle) << "beyond 10000 m";
}

TEST_F(BotDecision, BombsLeaveOverAGroundTargetButNeverAtAnAircraftBelow) {
  // Handed to the controls by address, so it has to outlive the bombers built in the loop.
  ab::Template bombTemplate;
  bombTemplate.id = "test/bomb";
  bombTemplate.root.name = "Bomb";
  bombTemplate.root.tag = "MSL";
  bombTemplate.root.add<Missile>([](Missile& m) { m.guide_type = QenPSP::MissileGuideType::freelyFalling; });
  for (QenPSP::UnitVagueType kind : {QenPSP::UnitVagueType::Ground, QenPSP::UnitVagueType::Aircraft}) {
    const bool ground = kind == QenPSP::UnitVagueType::Ground;
    SCOPED_TRACE(ground ? "ground target" : "aircraft target");
    Aircraft a = aircraft("bomber", {0, 3000, 0}, [&](bot_controls& c) {
      c.holdCommands = false;
      c.loadingSecoWeapon = QenPSP::LoadingSecoWeaponType::CustomUnGuidedWeapon;
      c.customUnGuidedWeapon = {bombTemplate.id, &bombTemplate};
      c.maxCustomUnGuidedWeapon = 2;
      for (int k = 0; k < 2; ++k) c.customUnGuidedWeaponPylons.emplace_back(scene().createEntity("Bomb" + std::to_string(k), &c.entity()));
    });
    // Hanging still right below: the bomb would fall straight onto it.
    Unit below = unit("below", Team::DaFangKuai, {0, 2000, 0});
    below.health->unitType = kind;
    begin();
    // Checked first, because a bot without a bomb would also drop none and the aircraft case would
    // pass for the wrong reason.
    ASSERT_TRUE(a.controls->aiHasBomb);
    // With no primary weapons left, anything launched comes from the secondary stores, where one
    // release takes 2 down to 1.
    a.controls->residuePrimWeapons = 0;
    a.controls->target = below.health;
    engine.step();
    const auto bombs = launched();
    EXPECT_EQ(bombs.size(), ground ? 1u : 0u);
    EXPECT_EQ(a.controls->residueSecoWeapons, ground ? 1 : 2);
    for (Missile* m : bombs) scene().destroy(&m->entity());
    scene().destroy(a.entity);
    scene().destroy(below.entity);
    engine.step();
  }
}

TEST_F(BotDecision, ABotWithNothingLeftLandsOnlyInAGroundStartBattle) {
  for (bool ground : {false, true}) {
    SCOPED_TRACE(ground ? "ground start" : "air start");
    Aircraft a = bot();
    airfield(a, {{WayPointType::AirfieldRunway, {0, 0, 0}}, {WayPointType::AirfieldApproach, {0, 500, 9000}}});
    ab::Entity* se = scene().createEntity("summon");
    se->setActive(false);  // its battle never starts
    summon* spawns = se->addComponent<summon>();
    spawns->spawnOnGround = ground;
    begin();
    a.health->spawn_system = spawns;
    a.controls->residueBullets = a.controls->residuePrimWeapons = a.controls->residueSecoWeapons = 0;
    ab::Entity* last = scene().createEntity("lastMissile");
    // Stands for the bot's last launch still in the air: while guideMissile is set the landing has
    // to wait, even with the stores empty.
    a.controls->guideMissile = last->addComponent<Missile>();
    a.controls->guideMissile->setEnabled(false);
    engine.step();
    EXPECT_EQ(a.controls->action, State::State_Idle) << "not while its own last missile flies";
    scene().destroy(last);
    engine.step();
    engine.step();
    EXPECT_EQ(a.controls->action, ground ? State::State_Landing : State::State_Idle);
    if (ground) {
      EXPECT_EQ(a.controls->targetWayPoint, 1);
    }
    scene().destroy(a.entity);
    scene().destroy(se);
    engine.step();
  }
}

TEST_F(BotDecision, TakeOffEndsAtTheExitPointTheLastPointOrTurnsIntoALanding) {
  // Reaching the last point ends the take-off with all three types; the type decides only whether
  // patrol or a landing follows.
  struct Case {
    WayPointType lastType;
    State after;
  } cases[] = {{WayPointType::AirfieldApproach, State::State_Idle},
               {WayPointType::AirfieldTakeoffExitPoint, State::State_Idle},
               {WayPointType::AirfieldLandingStartPoint, State::State_Landing}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.lastType));
    Aircraft a = bot({0, 600, 100});  // over the fixture's ground, 50 m short of the last point
    airfield(a, {{WayPointType::AirfieldRunway, {0, 0, -150}},
                 {WayPointType::AirfieldRunway, {0, 0, 0}},
                 {c.lastType, {0, 600, 150}}});
    a.controls->action = State::State_Takeoff;
    a.controls->targetWayPoint = 2;
    begin();
    EXPECT_EQ(a.controls->action, c.after);
    if (c.after == State::State_Landing) {
      EXPECT_EQ(a.controls->targetWayPoint, 2) << "from the last entry";
    }
    scene().destroy(a.entity);
    engine.step();
  }
}

TEST_F(BotDecision, AParkedBotTakesOffOnceRearmedAndOnlyNearWaypointZero) {
  for (float away : {100.0f, 200.0f}) {
    SCOPED_TRACE(away);
    Aircraft a = bot({away, 1, 0});
    Airfield* field = airfield(a, {{WayPointType::AirfieldRunway, {0, 0, 0}}, {WayPointType::AirfieldRunway, {0, 0, 2500}}});
    // The next runway point lies along +z, yaw 0, so a bot that ends up at 90 deg has taken the
    // waypoint's own rotation, not the direction of the runway points.
    field->landingWaypoints[0]->transform().setEulerAngles({0, 90, 0});
    a.controls->action = State::State_IdleOnGround;
    begin();
    a.fm->fmState = NFM::FlightModelState::OnGround;
    // A count that rearming must change, so that a bot left without a rearm still shows exactly
    // 10.
    a.controls->residueBullets = 10;
    a.controls->action = State::State_IdleOnGround;
    engine.step();
    EXPECT_EQ(a.fm->inputThrottle, 0);
    EXPECT_TRUE(a.fm->inputGear);
    engine.step();
    if (away < 150) {
      EXPECT_EQ(a.controls->action, State::State_Takeoff) << "rearmed, so it rolls";
      EXPECT_EQ(a.controls->targetWayPoint, 1);
      EXPECT_NEAR(a.entity->transform().eulerAngles().y, 90, 0.01f) << "aligned with waypoint 0";
    } else {
      EXPECT_EQ(a.controls->action, State::State_IdleOnGround) << "never rearmed";
      EXPECT_EQ(a.controls->residueBullets, 10);
    }
    scene().destroy(a.entity);
    scene().destroy(&field->entity());
    engine.step();
  }
}

TEST_F(BotDecision, DownToARunwayPointALandingAimsTheFlightPathOfANoseLowAircraft) {
  // Level at 50 m, the landing's next point 1 km ahead at 1 m: the pitch command with the flight
  // path along the nose, and with it 3° above or below the nose.
  auto pitchCommand = [&](WayPointType type, float pathAboveNose) {
    Aircraft a = bot({0, 50, 0});
    a.controls->pitch_K = {1, 0, 0};  // the command is the pitch of the point off the sight line
    airfield(a, {{WayPointType::AirfieldRunway, {0, 1, 2000}}, {type, {0, 1, 1000}}});
    a.controls->action = State::State_Landing;
    a.controls->targetWayPoint = 1;
    // The nose is level along +z, so the velocity's angle in the y-z plane is directly the angle
    // between path and nose. Three degrees at 100 m/s is about 5.2 m/s up or down.
    const float r = pathAboveNose * ab::kDeg2Rad;
    a.body->setVelocity(ab::Vec3{0, std::sin(r), std::cos(r)} * 100);
    begin();
    const float pitch = a.fm->inputRotate.x;
    scene().destroy(a.entity);
    scene().destroy(&a.controls->airfield->entity());
    engine.step();
    return pitch;
  };
  // The approach point is the control: the same geometry with another type must give one and the
  // same command at all three path angles.
  for (WayPointType type : {WayPointType::AirfieldRunway, WayPointType::AirfieldApproach}) {
    SCOPED_TRACE(static_cast<int>(type));
    const float alongNose = pitchCommand(type, 0);
    // The point lies 49 m lower at 1000 m, about 2.8 deg down. On the stick a negative pitch
    // lowers the nose, whereas in the Euler angles a positive one does.
    EXPECT_LT(alongNose, 0) << "nose down toward the point";
    EXPECT_FLOAT_EQ(pitchCommand(type, -3), alongNose) << "nose-high: the nose goes on the point";
    if (type == WayPointType::AirfieldRunway)
      EXPECT_LT(pitchCommand(type, 3), alongNose - 0.01f) << "nose-low: lower, so the path meets the point";
    else
      EXPECT_FLOAT_EQ(pitchCommand(type, 3), alongNose) << "only runway points";
  }
}

}  // namespace
