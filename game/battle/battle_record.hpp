#pragma once
// Watches a battle from outside for reports: every spawn, launch, hit, kill and death, the
// weapons used and why units crashed. It reads the units after each step and never changes them;
// the battle runs the same with or without it.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"
#include "game/battle/battle_events.hpp"
#include "game/core/damage.hpp"

class Missile;
class boom_f;
namespace ab {
class Entity;
class Scene;
}  // namespace ab

namespace battle {

struct WeaponTally {
  int launches = 0;
  int hits = 0;
};

struct PilotKey {
  std::string name;
  std::string model;
  auto operator<=>(const PilotKey&) const = default;
};

class BattleRecord {
 public:
  // Listens to the scene's battle events from now on.
  explicit BattleRecord(ab::Scene& scene);
  // After every fixed step: new missiles, new hits, units that exploded.
  void afterStep();

  const std::vector<BattleEvent>& events() const { return events_; }
  const std::map<std::string, WeaponTally>& weapons() const { return weapons_; }
  const std::map<std::string, int>& crashes() const { return crashes_; }
  // Team value each pilot took from the other side with its kills.
  int scoreOf(const PilotKey& pilot) const;
  // Ground and sea units destroyed, and kills made by them.
  int groundKills() const { return groundKills_; }
  int killsByGround() const { return killsByGround_; }

 private:
  struct Attacker {
    std::string name, model, weapon;
    QenPSP::Team team = QenPSP::Team::Void;
  };
  struct Tracked {
    ab::Ref<boom_f> unit;
    QenPSP::DamagePtr seen;  // the last record already counted as a hit
    Attacker lastAttacker;   // copied at the hit: the attacker may be gone when the unit explodes
    std::string name, model;
    QenPSP::Team team = QenPSP::Team::Void;
    bool ground = false;
  };

  // Ground units stand in the scene from its start (inactive until a ground start wakes them).
  void trackGroundUnits();
  void onSpawn(const BattleEvent& e);
  void add(BattleEvent e);
  void noticeLaunches();
  void noticeMissileEnds();
  void noticeHit(Tracked& t);
  void noticeDeath(Tracked& t);

  ab::Scene& scene_;
  std::vector<BattleEvent> events_;
  std::vector<Tracked> tracked_;
  struct Flight {
    ab::Ref<ab::Entity> entity;
    ab::Ref<Missile> missile;
    std::string weapon, launcher, launcherModel, target;
    QenPSP::Team team = QenPSP::Team::Void;
    double launchTime = 0;
    bool ended = false;
  };
  std::vector<Flight> flights_;
  std::map<std::string, WeaponTally> weapons_;
  std::map<std::string, int> crashes_;
  std::map<PilotKey, int> scores_;
  std::set<PilotKey> groundUnits_;
  int groundKills_ = 0;
  int killsByGround_ = 0;
};

}  // namespace battle
