#pragma once
// `bot_controls`: the controller on every aircraft, the player's and every bot's. Each fixed step
// it runs the aircraft's effects, the pilot's attention and blackout and the mass of what is left
// aboard, then steers: the player's aircraft toward the sight's aim point (or by the stick), a bot
// through its decision step. It also owns the aircraft's stores and their launch (guns, missiles,
// bombs, flares) and rearming. The pieces live in files by concern: bot_controls.cpp (start-up,
// the fixed step, the slow cycle), sight_flight_control.cpp (steering), bot_effects.cpp (effects),
// bot_weapons.cpp (the weapon side) and bot_stores.cpp (stores, pylons, rearming).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/math/vec.hpp"
#include "game/combat/battle_links.hpp"
#include "game/core/qen_psp_enums.hpp"
#include "game/core/seco_weapon_holder.hpp"

namespace ab {
class ParticleSystem;
class Rigidbody;
class TrailRenderer;
class Transform;
}  // namespace ab
class Airfield;
class Missile;
class NFM;
class PlayerAim;
class QenAudioControl;
class UI;
class WingAnim;
class boom_f;

class bot_controls : public AircraftController, public QenPSP::SecoWeaponHolder {
 public:
  enum class State : int32_t {
    State_Idle = 0,
    State_Fight = 1,
    State_Bombing = 2,
    State_Dodge = 3,
    State_DodgeMissile = 4,
    State_Search = 5,
    State_RecoverAlt = 6,
    State_ReturnToBase = 7,
    State_IdleOnGround = 8,
    State_Landing = 9,
    State_Takeoff = 10,
    Rollback = 11,  // not a state: "no change" for the decision step's pending switch
  };
  struct AiRadarInfo {
    bool hasRadar = false;
    bool hasAcmMode = false;
    bool hasAcqMode = false;
  };
  struct targetInfo {
    ab::Ref<boom_f> target;
    float targetDistance = 0;
    float includedAngle = 0;
    float selectRate = 0;
  };

  // Scheduled-call names.
  static constexpr std::string_view kSlowUpdate = "SlowUpdate";
  static constexpr std::string_view kCannonFireUpdate = "CannonFireUpdate";
  static constexpr std::string_view kLoopReload = "LoopReload";
  static constexpr std::string_view kCoolDownOver = "AI_CoolDownTimeOver";
  static constexpr std::string_view kCmdLaunchMissile = "CmdLaunchMissile";

  static constexpr float kFirstSlowUpdate = 1;     // s after start-up
  static constexpr float kSlowUpdatePeriod = 0.5f;  // s
  static constexpr float kLoopReloadPeriod = 30;    // s
  static constexpr float kCmdCoolDown = 5;          // s, the cool-down of CmdLaunchMissile
  static constexpr float kRearmDistance = 150;      // m from the airfield's first waypoint
  static constexpr float kBlackoutOnsetG = 6;       // g where blackout neither rises nor falls
  static constexpr float kBlackoutRate = 0.5f;      // per second per g of difference
  // Steering.
  static constexpr float kAlignWindow = 0.999f;     // cosine: wings level once the point is this near the sight axis
  static constexpr float kAlignGain = 20;
  static constexpr float kLevelWindow = 0.975f;
  static constexpr float kLevelGain = 0.5f;
  static constexpr float kYawFadeAngle = 30;        // deg of elevation where yaw has faded out
  static constexpr float kBankBias = 0.5f;
  static constexpr float kRollDeadband = 0.01f;
  // Effects.
  static constexpr float kTrailAoa = 5;            // deg
  static constexpr float kTrailMinSpeed = 1;       // m/s
  static constexpr float kContrailAltitude = 6000;  // m
  static constexpr float kContrailEngine = 0.1f;
  static constexpr float kGearShowSpeed = 200;     // m/s
  static constexpr float kVapourAoa = 3;           // deg
  static constexpr float kVapourMach = 0.3f;
  static constexpr float kConeMachLow = 0.99f, kConeMachHigh = 1.01f;
  static constexpr float kAfterburnerThrottle = 0.8f;
  static constexpr float kAfterburnerSpan = 0.2f;
  static constexpr float kFlameGrowth = 0.3f, kFlameBase = 0.1f, kFlameGrowRate = 0.008f, kFlameShrinkRate = 0.01f;
  static constexpr float kDrySoundShare = 0.5f;
  static constexpr float kAfterburnerSoundSpool = 0.8f;
  static constexpr float kSweepMachStart = 0.5f, kSweepMachGain = 2;

  // Effects and parts, authored.
  ab::Ref<ab::Rigidbody> rigidbody;
  std::vector<ab::Ref<ab::TrailRenderer>> taileffs;
  std::vector<ab::Ref<ab::ParticleSystem>> afterburnerEffs;
  std::vector<ab::Ref<ab::ParticleSystem>> moistureEffs;
  ab::Ref<ab::ParticleSystem> sonicboomCloudEff;
  ab::Ref<ab::ParticleSystem> contrailEff;
  ab::Ref<QenAudioControl> engineAudio;
  ab::Ref<QenAudioControl> engineAfterburnedAudio;
  // Every control-surface animator; gathered from the aircraft's parts at start-up when not authored
  // (the visual kit builds them when the aircraft is created).
  std::vector<ab::Ref<WingAnim>> wingEffs;
  ab::Ref<NFM> flightModel;
  ab::Ref<boom_f> damageSystem;
  ab::Ref<UI> ui_part;
  bool isPlayer = false;
  ab::Ref<Player> player;
  ab::Vec3 inputRotate;  // the player's stick: x pitch, y yaw, z roll, -1..1
  std::string primTargetTag;
  std::vector<QenPSP::UnitVagueType> targetPriority;
  std::vector<float> maxSelectDisByUnitType;
  float maxSelectDisWhenHasGroundWeapon = 0;
  ab::Ref<boom_f> target;
  ab::Ref<Missile> discoverableMissile;
  ab::Ref<Missile> guideMissile;
  bool fire = false;
  bool hasRwr = false;
  bool missileCoolDownTime = false;
  State action = State::State_Idle;
  State lastAction = State::State_Idle;
  float lostRate = 0;
  float targetLastDistance = 0;
  ab::Vec3 sightVector;
  std::array<float, 3> pitch_K{}, yaw_K{}, roll_K{};
  float alignRate = 0;
  std::array<float, 3> pitch_returns{}, yaw_returns{}, roll_returns{};
  ab::Ref<ab::Entity> gears;
  float gear_high = 0;
  int residuePrimWeapons = 0;
  int residueSecoWeapons = 0;
  int residueBullets = 0;
  int residueFlare = 0;
  ab::Ref<Missile> primWeaponMissile;  // the templates' own Missile (an inactive copy), found at start-up
  ab::Ref<Missile> secoWeaponMissile;
  ab::Ref<ab::Entity> referCannonSight;  // gun-sight frame; the aircraft's own without one
  std::vector<ab::Ref<ab::Entity>> primWeaponPylons;
  std::vector<ab::Ref<ab::Entity>> cannons;
  ab::Ref<ab::Entity> flarePylon;
  QenPSP::SelectWeapon selectWeapon = QenPSP::SelectWeapon::primaryWeapon;
  ab::TemplateRef primWeapon;
  ab::TemplateRef bullet;
  ab::TemplateRef flare;
  int maxPrimWeapon = 2;
  int maxBullet = 200;
  int maxFlare = 12;
  float fireRate = 0.05f;
  std::vector<ab::Ref<ab::Entity>> customToAirWeaponPylons;
  std::vector<ab::Ref<ab::Entity>> customToGroundWeaponPylons;
  std::vector<ab::Ref<ab::Entity>> customUnGuidedWeaponPylons;
  ab::TemplateRef customToAirWeapon;
  ab::TemplateRef customToGroundWeapon;
  ab::TemplateRef customUnGuidedWeapon;
  int maxCustomToAirWeapon = 0;
  int maxCustomToGroundWeapon = 0;
  int maxCustomUnGuidedWeapon = 0;
  QenPSP::LoadingSecoWeaponType loadingSecoWeapon = QenPSP::LoadingSecoWeaponType::CustomToAirWeapon;
  int cannonSelectPod = 0;
  ab::Ref<Airfield> airfield;
  int targetWayPoint = 0;
  ab::Vec3 wayPoint;
  float blackoutValue = 0;
  AiRadarInfo aiRadarConfig;
  float aiRadarControlCycle = 0;
  bool aiHasBomb = false;
  // A bot that holds its last commands instead of running its decision step: open-loop probes
  // fly the aircraft themselves.
  bool holdCommands = false;
  // How a fighting bot turns while its target is off the nose (bot_pursuit.cpp): the turn plane's
  // tilt from straight at the target, chosen afresh every few seconds, and how long it has held.
  struct FightTurn {
    bool turning = false;
    float tilt = 0;  // deg about the velocity
    float age = 0;   // s
    ab::Vec3 trackBias;  // deg, across the nose: the gun tracking's summed error, so a steady turn needs none
  };
  FightTurn fightTurn;

  bot_controls();

  void SwitchAction(State _gAction);
  void CmdUpdateTarget(ab::Ref<boom_f> getTarget) { target = getTarget; }
  // (pitch, yaw, roll) commands that turn the sight toward a world point.
  ab::Vec3 SightFlightControl(const ab::Vec3& targetPosition, bool navMode);
  void SlowUpdate();
  void EffUpdate();
  void LagInvokeCollider();

  // Weapon side.
  int residueSelectWeapons() const;
  const ab::Template* secoWeapon() const;
  Missile* selectWeaponMissile() const;
  ab::Transform* selectWeaponPylonTransform() const;
  const std::vector<ab::Ref<ab::Entity>>& secoWeaponPylons() const;
  int maxSecoWeapon() const;
  void SwitchWeapon(QenPSP::SelectWeapon weaponType);
  void CmdSwitchWeapon(QenPSP::SelectWeapon weaponType) { SwitchWeapon(weaponType); }
  void CannonFireUpdate();
  void CannonFire();
  void LaunchMissile(float coolDownTime);
  void CmdLaunchMissile() { LaunchMissile(kCmdCoolDown); }
  void AI_CoolDownTimeOver() { missileCoolDownTime = false; }
  void LaunchFlare();
  void CmdLaunchFlare() { LaunchFlare(); }
  void Reload();
  void LoopReload();
  void Update_Missile_Model();

  // The bot pilot (bot_decision.cpp and the files beside it): the decision step, run by the
  // fixed step, and the half-second threat and target check, run by the slow update.
  void BotControl();
  void BotSlowCheck();
  // The bot's senses (bot_senses.cpp) and aiming (bot_aiming.cpp).
  static constexpr float kThreatSeekingDis = 3000;  // m
  // Best candidate tagged `tag` by priority slot; `dis` receives its distance (0 when none).
  boom_f* SearchTarget(std::string_view tag, const ab::Vec3& sight, float& dis, bool avoidRepetition);
  // How much a target's interest grows this step: positive while it is near or closing.
  float GetTargetSelectRate(const boom_f* selectTarget) const;
  // Gun lead: where the target will be when a bullet reaches it, raised by the bullet's drop.
  ab::Vec3 GetAimPosition(const boom_f* target) const;
  // Where a bomb released now would land (drag ignored).
  ab::Vec3 CalculateBombDestination() const;
  // The first incoming missile in front of the pilot with its motor burning.
  Missile* SeekingMissile(int maxSeekingDis) const;

  // The aim point the player's path steers to, from the input layer; the aircraft's own position
  // ahead of its nose while there is none.
  ab::Vec3 playerAimPoint() const;
  // The rigid body's mass for what is aboard now.
  int storesMass() const;

  NFM* controlledFlightModel() const override;
  ab::Ref<Player> pilotRecord() const override { return player; }
  const Missile* SecoWeaponMissile(QenPSP::LoadingSecoWeaponType slot) const override;

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  struct SecoSet {
    const ab::TemplateRef* weapon;
    const std::vector<ab::Ref<ab::Entity>>* pylons;
    int count;
  };
  SecoSet secoSet() const;
  Missile* templateMissile(const ab::Template* t) const;
  void updateAttention(float dt);
  void updateBlackout(float dt);
  void steerPlayer();
  void rearmOnGround();
  bool alive() const;
  bool onGround() const;

  void lookAndSoundUpdate(const NFM& fm, const ab::Vec3& velocity, bool bodyShown);
  void animateParts(const NFM& fm, float mach);
  static float partValue(QenPSP::AnimType type, const NFM& fm, float mach);

  // What each animated part was last turned to. Only this controller turns them, so a part whose
  // value is unchanged (flaps, gear and sweep nearly always, surfaces in steady flight) already
  // shows it: neither the part nor its trigonometry is touched again.
  struct FedPart {
    ab::ObjectId id;  // the part it was for; another part starts afresh
    QenPSP::AnimType type = QenPSP::AnimType::Pitch;
    float value = 0;
    bool fed = false;
  };
  std::vector<FedPart> fedParts_;

  mutable ab::Ref<PlayerAim> aim_;
  double gunCycleDue_ = -1;
  bool framesDrawn_ = false;  // looked up at the start: headless the look-only effects are left out
  // What the pylons were last set to show: only this controller switches them, so an unchanged
  // count and set (a parked aircraft rearms every step) needs no second look at every pylon.
  struct ShownStores {
    int primary, secondary;
    QenPSP::LoadingSecoWeaponType set;
    bool operator==(const ShownStores&) const = default;
  };
  std::optional<ShownStores> shownStores_;  // scene time of the gun cycle's next shot
};

// The input layer's published aim point. The input layer's component derives from it; the
// controller finds it in the scene.
class PlayerAim : public ab::Component {
 public:
  ab::Vec3 aimPosition;  // world point, m
};
