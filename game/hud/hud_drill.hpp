#pragma once
// `HudDrill`: the HUD under attack on demand, for pictures and their tests. Once the player's
// aircraft has flown for `delay` seconds, one enemy aircraft is put ahead of it on its course,
// the player's radar locks it in single-target track, and that enemy fires a radar-guided
// missile at the player. It acts once; the battle then goes on as usual.
#include <string>

#include "engine/core/component.hpp"

class boom_f;
namespace ab {
class Template;
}

class HudDrill : public ab::Component {
 public:
  float delay = 0.5f;           // s of the player's flight before the drill
  float targetDistance = 4000;  // m ahead of the player
  float targetBearing = 8;      // deg to the right of the nose
  float targetElevation = 3;    // deg above it
  // Fired when the enemy carries no radar-guided air-to-air weapon of its own.
  std::string fallbackMissile = "weapons/arh";

  bool done() const { return done_; }

 protected:
  void fixedUpdate() override;

 private:
  boom_f* enemyOf(const boom_f& own) const;
  const ab::Template* missileOf(const boom_f& enemy) const;
  float flown_ = 0;
  bool done_ = false;
};
