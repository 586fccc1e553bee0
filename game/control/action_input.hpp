#pragma once
// One frame's actions from every device through the key map: keys, the mouse (only while the
// cursor is locked: a released cursor belongs to the desktop) and game controllers. Edges follow
// Input's rules: down in the frame a binding goes down, up in the frame the last one lets go.
#include <array>

#include "engine/math/vec.hpp"
#include "game/control/key_map.hpp"

namespace ab {
class Input;
}

class ActionInput {
 public:
  // Reads this frame; call once per frame before asking.
  void update(const ab::Input& input, const KeyMap& map);

  bool held(PlayerAction a) const { return held_[index(a)]; }
  bool down(PlayerAction a) const { return down_[index(a)]; }
  bool up(PlayerAction a) const { return up_[index(a)]; }

  // Sight turn asked by the pads this frame, degrees (x yaw right, y pitch up): the stronger of
  // the two sticks past the dead zone, times the map's look rate and the frame time.
  ab::Vec2 padLook(float dt) const;

  // Past the dead zone, rescaled so that the zone's edge reads 0 and full travel 1.
  static float applyDeadZone(float value, float deadZone);

 private:
  static size_t index(PlayerAction a) { return static_cast<size_t>(a); }
  std::array<bool, kPlayerActionCount> held_{};
  std::array<bool, kPlayerActionCount> down_{};
  std::array<bool, kPlayerActionCount> up_{};
  // Triggers work as buttons: their edges come from the last frame's travel.
  std::array<bool, 2> triggerWasPressed_{};
  ab::Vec2 stick_;
  float lookRate_ = 0;
};
