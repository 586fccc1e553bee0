#pragma once
// Which keys, mouse buttons and pad controls produce each action. The defaults are content (the
// `KeyMapConfig` asset); the player overrides one action with the stored string setting
// "key_<Action>" (for instance "key_Flare" = "H,Mouse1"), names separated by commas.
#include <array>
#include <string>
#include <vector>

#include "engine/input/gamepad.hpp"
#include "engine/input/key.hpp"
#include "game/control/player_action.hpp"

namespace ab {
class Store;
}

// One action's defaults as authored.
struct ActionBinding {
  std::string action;             // a PlayerAction name
  std::vector<std::string> keys;  // key names ("Space", "LeftShift", "Alpha4"), or "Mouse0".."Mouse2"
  std::vector<std::string> pad;   // pad button names ("A", "DPadUp"), or "LeftTrigger" / "RightTrigger"
};

struct KeyMapConfig {
  std::vector<ActionBinding> bindings;
  float padDeadZone = 0.2f;    // stick and trigger travel that counts as rest, 0..1
  float padLookRate = 90.0f;   // deg/s the sight turns with a stick pushed fully
  float padTriggerPress = 0.5f;  // trigger travel that counts as pressed
};

class KeyMap {
 public:
  struct Bindings {
    std::vector<ab::Key> keys;
    std::vector<int> mouseButtons;
    std::vector<ab::GamepadButton> padButtons;
    std::vector<ab::GamepadAxis> padTriggers;
  };

  KeyMap() = default;
  // The config's bindings, then each stored override. Names that mean nothing are left out and
  // described in `problems` (one line each, naming the action and the name).
  static KeyMap build(const KeyMapConfig& config, const ab::Store* store, std::vector<std::string>* problems = nullptr);

  const Bindings& of(PlayerAction a) const { return actions_[static_cast<size_t>(a)]; }
  float padDeadZone() const { return padDeadZone_; }
  float padLookRate() const { return padLookRate_; }
  float padTriggerPress() const { return padTriggerPress_; }
  // Off when the player turned game controllers off on the settings screen.
  bool padEnabled() const { return padEnabled_; }
  // A stored dead zone is kept within this; more would leave no stick travel to steer with.
  static constexpr float kMaxStoredDeadZone = 0.5f;

  // "key_" + the action's name.
  static std::string settingKey(PlayerAction a);

 private:
  std::array<Bindings, kPlayerActionCount> actions_{};
  float padDeadZone_ = 0.2f;
  float padLookRate_ = 90.0f;
  float padTriggerPress_ = 0.5f;
  bool padEnabled_ = true;
};
