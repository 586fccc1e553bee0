#pragma once
// `Missile`: the component of every launched weapon (air-to-air and surface-to-air missiles,
// anti-ship and guided bombs, free-fall bombs, rockets, flares). The body (launch record, named
// timers, motor, the three ways it moves, fuse, contacts, explosion with area damage) lives in
// missile.cpp and missile_explosion.cpp; the seeker test and flare decoy in missile_seeker.cpp;
// proportional navigation and cruise in missile_guidance.cpp.
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/math/vec.hpp"
#include "game/core/qen_psp_enums.hpp"
#include "game/core/weapon_config.hpp"

namespace ab {
class AudioSource;
class BoxCollider;
class Camera;
class Collider;
class ParticleSystem;
class PhysicsWorld;
class Rigidbody;
class SphereCollider;
class Transform;
}  // namespace ab
class EFM;
class boom_f;

class Missile : public ab::Component {
 public:
  // Scheduled-call names.
  static constexpr std::string_view kFuseColliderWait = "FuseColliderWait";
  static constexpr std::string_view kGuideWorkingWait = "GuideWorkingWait";
  static constexpr std::string_view kSwitchEngine = "SwitchEngine";
  static constexpr std::string_view kCloseEngine = "CloseEngine";
  static constexpr std::string_view kSelfDestruct = "waitExplode";   // the self-destruct timer
  static constexpr std::string_view kContactExplode = "WaitExplode";  // after a solid contact
  static constexpr std::string_view kNetworkDestroy = "NetworkDestroy";
  static constexpr std::string_view kRemoveMessage = "RemoveFromObjectList";

  static constexpr float kContactExplodeDelay = 5;  // s a weapon lies still after a solid contact
  static constexpr float kDestroyDelay = 5;         // s from the explosion to the entity's end
  static constexpr float kModelVisibleDistance = 350;  // m from the main camera
  static constexpr int kSearchRadiusFactor = 5;     // the blast search reaches explodeRadius × this
  static constexpr float kNoGuideDistance = 1000000;  // m: the distance used when nothing is guided
  static constexpr float kHeightRayLength = 45000;  // m: downward rays against "Default"
  static constexpr float kTerminalShare = 0.1f;     // of max_lockdis: cruise hands over to navigation
  static constexpr float kCruiseNearError = 250;    // m: below this height error the look-ahead is fixed
  static constexpr float kCruiseNearLookAhead = 1000;  // m
  static constexpr float kCruiseSlope = 2.3662016f;    // look-ahead per metre of height error (~22.9°)
  static constexpr float kCruiseGain = 10;             // input per unit of aim direction
  static constexpr float kNozzleMaxAngle = 15;         // deg of thrust deflection at full command
  static constexpr float kRollFilter = 0.1f;           // share of the roll error taken per step
  static constexpr float kRollMaxStep = 0.5f;          // deg per step
  static constexpr float kRollBias = 0.1f;             // keeps atan2 defined for a pure yaw command
  static constexpr float kNotchLow = 75, kNotchHigh = 105;  // deg of aspect a radar seeker loses
  static constexpr float kLauncherIlluminationAngle = 60;   // deg off the launcher's nose
  static constexpr float kLookDownTargetAltitude = 3000;    // m: below this a target may hide in clutter
  static constexpr float kLookDownMargin = 100;             // m the launcher must be above the target
  static constexpr float kMclosAngle = 5;                   // deg the launcher keeps its nose on the target
  static constexpr float kEarlyIrRearCone = 72;             // deg of aspect for far targets
  static constexpr float kEarlyIrOpenShare = 0.4f;          // range share where the cone starts to open

  float movespeed = 0;  // m/s of the kinematic model
  ab::Ref<ab::Entity> target;
  ab::Ref<ab::Entity> traceTarget;  // the point steered at: the target, a flare, or a ground-controlled point
  ab::Vec3 angles;                  // line-of-sight angles this step, deg
  ab::Vec3 lastAngles;
  ab::Vec3 vectorAngles;  // line-of-sight rates, deg/s
  ab::Vec3 outputAngles;  // commanded turn rates, deg/s
  ab::Ref<ab::BoxCollider> collider;
  ab::Ref<ab::SphereCollider> fuse_collider;  // proximity fuse
  ab::Ref<ab::ParticleSystem> smoke;
  ab::Ref<ab::AudioSource> motorSound;  // falls silent at burn-out with the smoke
  ab::Ref<ab::Entity> missile_model;
  ab::Ref<ab::Entity> effect;
  bool working = false;
  bool engineWorking = false;
  bool guide_working = false;
  bool guide = false;
  bool explode = false;
  bool usePhysicsModel = false;
  ab::Vec2 engineWorkTime;  // s: (boost, sustain)
  ab::Vec2 engineThrust;    // N: (boost, sustain)
  std::string model;
  float damage = 0;
  int explodeRadius = 7;
  float guideWaitTime = 0.5f;
  float fuseWaitTime = 0;
  float guideTime = 35;
  float fieldOfView = 10;
  int cruiseAltitude = 0;
  int minAltitude = 100;
  float max_lockdis = 0;
  float launchMaxOffsetAngle = 30;
  float seekerMaxAngle = 30;
  float K = 0;
  bool withRollAnim = false;
  int mass = 0;
  QenPSP::MissileGuideType guide_type = QenPSP::MissileGuideType::unGuided;
  QenPSP::Weapon_Config weapon_config;
  ab::Ref<ab::Camera> cam;
  ab::Ref<ab::Rigidbody> rig;
  ab::Ref<EFM> flightModel;

  // What set the explosion off, for reports and probes; nothing in the flight reads it.
  enum class ExplodeCause { None, Fuse, Impact, SelfDestruct, Direct };
  ExplodeCause explodeCause = ExplodeCause::None;
  ab::Ref<ab::Entity> fusedBy;  // the entity whose contact fired the fuse
  // How the flight went, for reports and probes; nothing in the flight reads it.
  struct FlightNotes {
    bool launchedWithTarget = false;  // the launch record named a target
    float closestApproach = -1;       // m between the weapon and its target's root; -1 until measured
    int lockLosses = 0;               // steps where the seeker let go of a target it held
    // Which limit the first loss broke: "range", "boresight" (off the seeker's cone) or "rule"
    // (the kind's own: aspect, notch, illumination, look-down, clutter); empty while never lost.
    const char* firstLoss = "";
    bool decoyed = false;             // the trace point became a flare
    int steps = 0, guidedSteps = 0;   // guidance steps since launch, and those with the target held
    bool motorBurning = false;        // at the explosion
    float targetDamage = 0;           // what the blast dealt to the launch record's target
    bool measured = false;
    ab::Vec3 lastOffset;              // target minus weapon at the last step
  };
  FlightNotes notes;

  // Called by the launch right after the copy is spawned.
  void GetConfig(const QenPSP::Weapon_Config& config);

  // Whether this seeker can hold `gtargetT`, seen from `gmissileT` (the pylon before launch, the
  // missile in flight). Radar-guided kinds look at the launcher's radar track instead of
  // gtargetT. Reads only this component's authored fields and the scene of the transforms, so
  // an unstarted copy of a template answers as well as a flying missile. `maxOffsetAngle` is not
  // used (callers pass 30).
  bool Seeker(const boom_f* grooT, const ab::Transform* gmissileT, const boom_f* gtargetT, float maxOffsetAngle,
              bool inPylon) const;
  // What the seeker at `gmissileT` sees of `gtargetT`: the target's latest flare when it lies
  // inside fieldOfView of the line of sight, otherwise the target itself.
  ab::Entity* SeekingFlare(const ab::Transform* gmissileT, ab::Entity* gtargetT) const;
  // Ground-controlled target update; only groundContorlInterception weapons take it.
  void GCIGetTarget(ab::Entity* gciTarget);
  // One guidance and steering step.
  void MissileUpdate();

  void Explode(ab::Collider* other = nullptr);
  void SendDamage(boom_f& victim, float distance);

  // damage × (explodeRadius / distance)², the share clamped to [0, 1].
  static float AreaDamage(float damage, float explodeRadius, float distance);

 protected:
  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(ab::Collider& other) override;
  void onCollisionEnter(const ab::Collision& c) override;

 private:
  void registerCalls();
  void switchEngine();
  void closeEngine();
  void startGuidance();
  void moveBody(float dt);
  void updateModelVisibility();
  void triggerContact(ab::Collider& other);
  void freezeBody();
  void steerFlightModel(float distance);
  void animateRoll();
  void noteFlight(bool guidedBefore, const ab::Entity* traceBefore);
  ab::PhysicsWorld* physics() const;
};
