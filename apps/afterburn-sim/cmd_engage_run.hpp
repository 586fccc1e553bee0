#pragma once
// One weapon launched from a launcher at a target over flat ground, headless: the target flies
// straight or in a steady level turn (and may drop flares), the launcher flies straight and level
// and its radar tracks the target where the seeker kind needs it. Reports how the flight ended.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec.hpp"
#include "game/core/qen_psp_enums.hpp"

namespace ab {
class Content;
}

// A negative number means "what suits the weapon".
struct EngageSetup {
  std::string weapon, launcher, target;  // empty launcher or target: the weapon's natural ones
  float range = -1;        // m between launcher and target at launch
  float aspect = 0;        // deg: 0 tail-on, 180 head-on, 90 crossing to the right
  float alt = -1;          // m, launcher
  float targetAlt = -1;    // m
  float targetSpeed = -1;  // m/s
  float targetTurn = 0;    // g of a steady level turn to the right
  bool flares = false;     // the target drops a flare every kFlareInterval seconds
  float seconds = -1;      // s after launch; default: the weapon's self-destruct time and a margin
  uint64_t seed = 1;
};

struct EngageStep {
  float t = 0;
  ab::Vec3 missile, missileVelocity, target, targetVelocity;
  float distance = 0;
  bool guide = false;
};

struct EngageReport {
  EngageSetup setup;  // with the defaults filled in
  std::string weaponName;
  QenPSP::MissileGuideType kind = QenPSP::MissileGuideType::unGuided;
  bool targetAccepted = false;  // the seeker took the target at launch
  bool hit = false;
  std::string end;              // hit, fuse, self-destruct, ground, lost
  float missDistance = 0;       // m, closest approach to the target's colliders
  float timeOfFlight = 0;       // s, launch to explosion (or to the end of the run)
  float selfDestructTime = 0;   // s
  float peakLoad = 0;           // g across the flight path
  int lockLosses = 0;
  int flareDecoys = 0;
  float damage = 0;             // hit points the target lost
  float turned = 0;             // deg, total change of the flight direction
};

class EngageRun {
 public:
  static constexpr float kFlareInterval = 0.5f;  // s
  static constexpr float kGciUpdate = 0.5f;      // s between the site's ground-control updates

  explicit EngageRun(std::shared_ptr<const ab::Content> content);
  // Weapon template ids: templates under "weapons/" with a Missile that are not flares, sorted.
  std::vector<std::string> weaponIds() const;
  // Fills the defaults of `setup`; false with `error` set when an id is unknown.
  bool resolve(EngageSetup& setup, std::string& error) const;
  // Runs a resolved setup; `onStep` sees every fixed step after the launch.
  EngageReport run(const EngageSetup& setup, const std::function<void(const EngageStep&)>& onStep = {}) const;

 private:
  std::shared_ptr<const ab::Content> content_;
};
