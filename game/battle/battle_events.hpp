#pragma once
// What happened in a battle, told to whoever listens (the headless report, the event log, tests).
// The battle's components publish here; nobody has to listen, and publishing with no listener
// costs one check.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_system.hpp"
#include "engine/math/vec.hpp"
#include "game/core/qen_psp_enums.hpp"

namespace ab {
class Entity;
class Scene;
}  // namespace ab

namespace battle {

enum class EventKind { Spawn, Launch, Hit, Kill, Death, MissileEnd };

const char* eventKindName(EventKind kind);

// Names are copied when the event is made, so an event stays readable after its units are gone.
struct BattleEvent {
  EventKind kind = EventKind::Spawn;
  double time = 0;           // s of scene time
  std::string name;          // the unit spawned, the launcher, the attacker, the killer, the dead
  std::string model;
  QenPSP::Team team = QenPSP::Team::Void;
  std::string other;         // the target or victim; the killer of a death ("" for a crash)
  std::string otherModel;
  QenPSP::Team otherTeam = QenPSP::Team::Void;
  std::string weapon;        // launch, hit and kill; "CRASH" for a self-inflicted end
  float damage = 0;          // hit
  bool active = true;        // spawn: false when the pilot has no lives left
  int spawnsLeft = 0;        // spawn
  std::string cause;         // death without an attacker: "terrain", "collision" or "unknown"
  // launch: whether the seeker took `other` as its target; missile_end: how the flight went
  bool locked = false;
  std::string fate;          // missile_end: target, flare, ground, other, impact, self-destruct, no-target
  float closest = -1;        // m, missile_end: closest approach to the target's root (-1: never measured)
  float flightTime = 0;      // s, missile_end
  int lockLosses = 0;        // missile_end
  float guidedShare = 0;     // missile_end: share of the flight with the target held
  std::string firstLoss;     // missile_end: the limit the first loss broke
  bool decoyed = false;      // missile_end
  bool motorBurning = false; // missile_end: the motor still burned at the explosion
  ab::Entity* entity = nullptr;  // spawn: the new aircraft, valid only during the call
  ab::Vec3 position;
};

class BattleEvents : public ab::SceneSystem {
 public:
  using Listener = std::function<void(const BattleEvent&)>;

  explicit BattleEvents(ab::Scene& scene) : scene_(scene) {}
  void listen(Listener fn) { listeners_.push_back(std::move(fn)); }
  bool listened() const { return !listeners_.empty(); }
  // Stamps the scene time and hands the event to every listener.
  void publish(BattleEvent event) const;

  // The scene's events when somebody listens; nullptr otherwise, so callers build nothing.
  static const BattleEvents* of(ab::Scene& scene);

 private:
  ab::Scene& scene_;
  std::vector<Listener> listeners_;
};

}  // namespace battle
