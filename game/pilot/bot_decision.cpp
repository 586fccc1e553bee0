// The bot's decision step: look, handle the radar, set flaps and gear, fly the state, use the
// weapons, then change state. The pieces are in bot_picture.cpp, bot_radar.cpp and bot_state_*.cpp.
#include "engine/core/entity.hpp"
#include "engine/core/time.hpp"
#include "game/battle/summon.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/unit_health.hpp"
#include "game/flight/nfm.hpp"
#include "game/pilot/bot_pilot.hpp"

using bot_pilot::Engagement;
using bot_pilot::Terrain;
using State = bot_controls::State;

namespace {
constexpr float kBombRelease = 100;        // m of bomb miss
// Passed to LaunchMissile(), unlike kLaunchDelay, which postpones a scheduled launch command.
constexpr float kBombCoolDown = 0.1f;      // s
constexpr float kMissileWarnRange = 10000;  // m
constexpr float kLaunchDelay = 0.75f;      // s from the decision to CmdLaunchMissile
constexpr float kTailAspect = 15;          // deg: behind the target
constexpr float kLongShot = 1500;          // m ahead
constexpr float kGunAim = 1;               // deg
constexpr float kGunRange = 800;           // m
constexpr float kMinAhead = 1;             // m
// The first pair bounds the zone where the bot breaks off, the second the wider one where it may
// still shoot. At an aspect of 178 deg a target 1300 m ahead is fired at, and one 1100 m ahead is
// dodged.
constexpr float kHeadOnAspect = 175, kHeadOnRange = 1200;
constexpr float kHeadOnGunAspect = 165, kHeadOnGunRange = 1400;

bool guiding(const Missile* m) { return m && m->guide; }

// The state flown is the one in bot.action at this point. transition() runs after it in the same
// step, so a switch made there is first flown on the next step.
void flyState(bot_controls& bot, const Engagement& e, const Terrain& t, float dt) {
  switch (bot.action) {
    case State::State_Idle: bot_pilot::flyIdle(bot); break;
    case State::State_Fight: bot_pilot::flyFight(bot, e, t, dt); break;
    case State::State_Bombing: bot_pilot::flyBombing(bot, e); break;
    case State::State_Dodge: bot_pilot::flyDodge(bot, e); break;
    case State::State_DodgeMissile: bot_pilot::flyDodgeMissile(bot); break;
    case State::State_RecoverAlt: bot_pilot::flyRecoverAlt(bot); break;
    case State::State_IdleOnGround: bot_pilot::flyIdleOnGround(bot); break;
    case State::State_Landing: bot_pilot::flyLanding(bot); break;
    case State::State_Takeoff: bot_pilot::flyTakeoff(bot); break;
    default: break;  // State_Search and State_ReturnToBase hold their last commands
  }
}

// Step 6: bombs, guns, missiles and the target interest; returns the pending switch.
State useWeapons(bot_controls& bot, const Engagement& e) {
  // Read before the bomb release below, so a launch made there cannot change the answer used for
  // the missile test further down.
  const bool noGuidedMissile = !guiding(bot.guideMissile.get());
  // bombMiss stays at its default of 1000 m without a ground target, so this test also keeps bombs
  // off aircraft and off an empty picture.
  if (e.bombMiss < kBombRelease && bot.aiHasBomb) {
    bot.SwitchWeapon(QenPSP::SelectWeapon::secondWeapon);
    bot.LaunchMissile(kBombCoolDown);
  }
  // Rollback stands for "no switch wanted" here; transition() ignores it.
  State pending = State::Rollback;
  const Missile* warned = bot.discoverableMissile.get();
  if (guiding(warned) && warned->guide_type == QenPSP::MissileGuideType::semi_activeRadar &&
      distance(warned->transform().position(), bot.transform().position()) < kMissileWarnRange)
    pending = State::State_DodgeMissile;

  const bool inFront = e.ahead > kMinAhead;
  // With no target, ahead is 0 and inFront is false, so the trigger is released in the last
  // branch. A good gun solution comes before the head-on dodge: at 700 m and 0.5 deg of aim error
  // the bot keeps shooting even at an aspect of 178 deg.
  if (e.aimError < kGunAim && inFront && e.ahead < kGunRange && bot.residueBullets >= 1) {
    bot.fire = true;
  } else if (e.aspect > kHeadOnAspect && inFront && e.ahead < kHeadOnRange) {
    bot.fire = false;
    // This replaces a missile dodge chosen above; the nearer danger of a collision wins.
    pending = State::State_Dodge;
  } else {
    bot.fire = e.aspect > kHeadOnGunAspect && e.aimError < kGunAim && inFront && e.ahead < kHeadOnGunRange;
  }

  // canLaunch means chooseWeapon() has already set selectWeapon this step. The shot is taken from
  // behind the target or from beyond 1500 m, and not while an earlier missile is still guiding.
  if (noGuidedMissile && e.canLaunch && (e.aspect < kTailAspect || e.ahead > kLongShot)) {
    bot.schedule(bot_controls::kCmdLaunchMissile, kLaunchDelay);
    if (bot.selectWeapon != QenPSP::SelectWeapon::secondWeapon)
      bot.target = bot.SearchTarget(bot.primTargetTag, bot.sightVector, bot.targetLastDistance, false);
  }
  // lostRate is summed up in measureEngagement(), and at -500 or lower the bot looks for another
  // target. Setting it to 0 gives the result a fresh count. The picture e still describes the old
  // target, so later steps must read bot.target again.
  if (e.hasTarget && bot.lostRate <= bot_pilot::kLostRateSearch && !e.groundTarget) {
    bot.target = bot.SearchTarget(bot.primTargetTag, bot.transform().forward(), bot.targetLastDistance, true);
    bot.lostRate = 0;
  }
  return pending;
}

// A bot without a health object, or whose spawn system is not a summon, counts as not spawned on
// the ground and so is not sent to land by transition().
bool spawnsOnGround(const bot_controls& bot) {
  const boom_f* health = bot.damageSystem.get();
  const auto* spawns = health ? dynamic_cast<const summon*>(health->spawn_system.get()) : nullptr;
  return spawns && spawns->spawnOnGround;
}

bool outOfStores(const bot_controls& bot) {
  return bot.residueBullets + bot.residuePrimWeapons + bot.residueSecoWeapons <= 0;
}

// Step 7: the first transition that applies.
void transition(bot_controls& bot, const Terrain& terrain, State pending) {
  const bool onGroundState = bot_pilot::groundState(bot.action);
  if (bot_pilot::terrainAhead(terrain) && !onGroundState) {
    bot.SwitchAction(State::State_RecoverAlt);
    return;
  }
  // The bot does not go home while guideMissile is still set. Without an airfield or landing
  // waypoints the code falls through to the transitions below.
  if (outOfStores(bot) && !onGroundState && spawnsOnGround(bot) && !bot.guideMissile) {
    const Airfield* field = bot.airfield.get();
    if (field && !field->landingWaypoints.empty()) {
      bot.SwitchAction(State::State_Landing);
      // Landing starts from the last waypoint: with five of them the index is 4. The empty() test
      // above keeps it from becoming -1.
      bot.targetWayPoint = static_cast<int>(field->landingWaypoints.size()) - 1;
      return;
    }
  }
  const boom_f* target = bot.target.get();
  if (target && bot.action == State::State_Idle) {
    if (target->unitType == QenPSP::UnitVagueType::Ground && bot.aiHasBomb && bot.residueSelectWeapons() >= 1) {
      bot.SwitchAction(State::State_Bombing);
    } else {
      // Both fields are written directly instead of through SwitchAction(), so lastAction has to
      // be set by hand.
      bot.action = State::State_Fight;
      bot.lastAction = State::State_Idle;
    }
    return;
  }
  if (!target && (bot.action == State::State_Fight || bot.action == State::State_Bombing)) {
    bot.lastAction = bot.action;
    bot.action = State::State_Idle;
    return;
  }
  // A recovery from low height is not broken off for a dodge.
  if (pending != State::Rollback && bot.action != State::State_RecoverAlt) bot.SwitchAction(pending);
}
}  // namespace

void bot_controls::BotControl() {
  NFM* fm = flightModel.get();
  if (!fm) return;
  // This must run first: besides returning the picture it updates lostRate and selectWeapon, which
  // useWeapons() relies on.
  const Engagement picture = bot_pilot::measureEngagement(*this);
  bot_pilot::handleRadar(*this, picture, time().fixedDeltaTime);

  // Without a target the range is 5000 m, beyond kFlapRange, so the flaps stay up in a fight state
  // too.
  const bool closeFight = (action == State::State_Fight || action == State::State_RecoverAlt) && picture.range < bot_pilot::kFlapRange;
  fm->inputFlap = closeFight || action == State::State_Landing || action == State::State_Takeoff ? 1.0f : 0.0f;
  // Written before flyState(), so a state function that sets the gear is not overwritten in this
  // step.
  fm->inputGear = false;

  // One measurement serves both the flying and the terrain test in transition(), which therefore
  // judges the position from before this step's commands.
  const Terrain terrain = bot_pilot::measureTerrain(*this);
  flyState(*this, picture, terrain, time().fixedDeltaTime);
  const State pending = useWeapons(*this, picture);
  transition(*this, terrain, pending);
}
