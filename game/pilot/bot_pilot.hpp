#pragma once
// The bot pilot's decision step in pieces: what the bot sees this step (the engagement and the
// terrain), its weapon and radar handling, and one function per state it flies. BotControl()
// (bot_decision.cpp) runs them in order; the states live in bot_state_*.cpp.
#include "engine/math/vec.hpp"
#include "game/pilot/bot_controls.hpp"

namespace bot_pilot {

using State = bot_controls::State;

// Decision-step constants shared by the pieces.
inline constexpr float kNoTargetRange = 5000;         // m
inline constexpr float kNoTargetBombMiss = 1000;      // m
inline constexpr float kGunLeadRange = 1500;          // m: farther, the bot aims at the target itself
inline constexpr float kLostRateMin = -5000, kLostRateMax = 500;
inline constexpr float kLostRateSearch = -500;        // interest below this: look for another target
inline constexpr float kFlapRange = 1000;             // m
inline constexpr float kGroundRayLength = 45000;      // m
inline constexpr float kPathRayLength = 5000;         // m
inline constexpr float kThrottleGain = 0.1f;
inline constexpr float kWaypointReach = 150;          // m: patrol points and landing waypoints
inline constexpr float kTakeoffReach = 125;           // m: take-off waypoints
inline constexpr float kApproachZone = 13000;         // m from the airfield: the landing slows for the circuit

struct Engagement {
  bool hasTarget = false;
  float range = kNoTargetRange;
  ab::Vec3 aimPoint;
  float ahead = 0;     // m, the target's forward offset in the aircraft's frame
  float aimError = 0;  // deg
  float aspect = 0;    // deg: 0 tail chase, 180 head-on
  bool groundTarget = false;
  bool canLaunch = false;
  float bombMiss = kNoTargetBombMiss;
};

struct Terrain {
  float height = 0;      // m below the aircraft; 0 when the ray finds no ground
  bool pathHit = false;
  float hitDistance = 0;  // m along the velocity
  float pitchRate = 0;    // deg/s
  float diveAngle = 0;    // deg, 0..90
  float speed = 0;        // m/s
};

// Step 1: the engagement picture; also feeds the target interest and runs the weapon choice.
Engagement measureEngagement(bot_controls& bot);
// Whether a missile can be launched at the target now; selects the weapon that can.
bool chooseWeapon(bot_controls& bot, const boom_f& target);
// Step 2: point the radar at the target, or take a target the radar found.
void handleRadar(bot_controls& bot, const Engagement& picture, float dt);
// Step 4.
Terrain measureTerrain(const bot_controls& bot);
// Whether the ground comes closer than the bot can pull up from (step 7.1).
bool terrainAhead(const Terrain& terrain);

// Step 5, one function per state.
void flyIdle(bot_controls& bot);
void flyFight(bot_controls& bot, const Engagement& picture, const Terrain& terrain, float dt);
void flyBombing(bot_controls& bot, const Engagement& picture);
void flyDodge(bot_controls& bot, const Engagement& picture);
void flyDodgeMissile(bot_controls& bot);
void flyRecoverAlt(bot_controls& bot);
void flyIdleOnGround(bot_controls& bot);
void flyLanding(bot_controls& bot);
void flyTakeoff(bot_controls& bot);

// Where State_Fight steers (bot_pursuit.cpp): the gun lead near the nose, a hard turn otherwise.
ab::Vec3 fightSteerPoint(bot_controls& bot, const Engagement& picture, float height, float dt);

// Shared by the states.
void steerTo(bot_controls& bot, const ab::Vec3& point, bool navMode = false);
// Throttle eased toward `wanted` on `measured` (Mach number or airspeed).
void throttleToward(bot_controls& bot, float wanted, float measured);
bool groundState(State s);
// The aircraft's nose pitch in degrees, negative above the horizon.
float noseEuler(const bot_controls& bot);

}  // namespace bot_pilot
