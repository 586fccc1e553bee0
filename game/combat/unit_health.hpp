#pragma once
// `boom_f`: the hit points and life of a unit that can be hit (aircraft, ground and sea units,
// targetable missiles). It takes damage records, turns a solid collision into a crash, burns and
// explodes, credits the unit named in the last record with the kill, leaves the live-unit list
// and asks the spawn system for a replacement 5 s after the explosion.
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "game/combat/battle_links.hpp"
#include "game/core/damage.hpp"
#include "game/core/player_config.hpp"
#include "game/core/qen_psp_enums.hpp"
#include "game/core/shared_refs.hpp"

namespace ab {
class ParticleSystem;
class Rigidbody;
}  // namespace ab
class EasyRadar;
class Missile;
class SceneManagement;

class boom_f : public ab::Component {
 public:
  static constexpr float kBurnSeconds = 5.0f;     // a lethal hit explodes the unit this much later
  static constexpr float kRespawnSeconds = 5.0f;  // from the explosion to the replacement
  static constexpr float kHalfHpShare = 0.5f;     // damage smoke below this share of hp_max
  static constexpr std::string_view kExplodeCall = "CmdExplode";
  static constexpr std::string_view kRespawnCall = "Respawn";
  static constexpr std::string_view kRemoveMessage = "RemoveFromObjectList";

  ab::Ref<ab::Entity> eff_afterburner;  // made inactive when the unit starts dying
  ab::Ref<ab::Entity> eff_explode;      // made active at the explosion
  ab::Ref<ab::Entity> mod_body;         // full-detail model; the "ModelHD" child when not authored
  ab::Ref<ab::Entity> mod_body_lod;     // low-detail model; the "ModelLOD" child when not authored
  ab::Ref<ab::ParticleSystem> eff_smoke;          // death smoke; optional
  ab::Ref<ab::ParticleSystem> eff_half_hp_smoke;  // damage smoke; optional
  ab::Ref<UI> ui_part;                  // identity, taken from the same entity at start-up
  ab::Ref<EasyRadar> radar;             // the unit's radar, or none
  float hp = 0;
  float hp_max = 0;
  float battleRank = 1;
  int score = 0;      // team value this unit is worth; the death count of its victim report
  int vehicleId = 0;  // catalogue index; negative: never replaced
  bool IsPlayer = false;
  bool special_unit = false;  // ignores collisions
  QenPSP::PlayerConfig config;
  QenPSP::UnitVagueType unitType = QenPSP::UnitVagueType::Aircraft;
  ab::Ref<SpawnSystem> spawn_system;
  ab::Ref<SceneManagement> sceneManage;
  bool god_mode = false;  // damage and collisions never lower hp
  QenPSP::DamagePtr last_damage;  // decides the kill; shared with whoever made it
  QenPSP::VehicleState vehicle_state = QenPSP::VehicleState::Alive;
  ab::Ref<ScoreBoard> inf_bar;
  ab::Ref<AircraftController> botC;
  ab::Ref<ab::Rigidbody> rig;
  std::vector<ab::Ref<Missile>> enemyMissiles;  // missiles guiding on this unit
  ab::Ref<Missile> flareObject;                 // this unit's latest flare

  boom_f();

  void OnStart();
  void NetworkSetActive(bool active);
  void GetDamage(const QenPSP::DamagePtr& damage);
  // `damage` is not used: the kill always goes to last_damage.
  void CmdDeath(const QenPSP::DamagePtr& damage, float delay, bool isCrash);
  void Death();
  void CmdExplode();
  void Explode();
  void SendScoreInfo(QenPSP::KillType type, const QenPSP::DamagePtr& damage, bool killer);
  void Destoryed();
  void RemoveFromObjectList();
  void Respawn();
  void CmdMissileListAction(QenPSP::ListAction action, ab::Ref<Missile> missile);

 protected:
  void start() override { OnStart(); }
  void update() override;
  void onCollisionEnter(const ab::Collision& collision) override;

 private:
  NFM* flightModel() const;
  void freezeWreck();
  void logHit(const QenPSP::Damage& d) const;
  // The record names this unit as its victim: the label and a copy that outlives it.
  void markVictim(QenPSP::Damage& d) const;
  UI* crashIdentity();

  bool framesDrawn_ = false;  // looked up at the start
};
