/*
 * Builds the table that tells which keys, mouse buttons and pad controls trigger each action.
 * Names from the config are resolved first, then the stored player settings are laid over them, so
 * the order of the two passes decides who wins. A name that cannot be resolved costs only itself:
 * it is reported and the rest of the binding still counts.
 */
#include "game/control/key_map.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/input/input.hpp"
#include "engine/storage/store.hpp"
#include "game/core/settings_keys.hpp"

namespace {

constexpr std::string_view kMousePrefix = "Mouse";

// Strips spaces only, not tabs. The result points into the caller's text, which must outlive it.
std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Keys and mouse buttons come from the same list; a stored override names them the same way.
bool addKeyName(KeyMap::Bindings& b, std::string_view name) {
  if (auto k = ab::keyFromName(name)) {
    b.keys.push_back(*k);
    return true;
  }
  // Exactly one character may follow the prefix: "Mouse1" gives button 1, while "Mouse10" fails on
  // its length. A character that is not a digit gives a number the range check has to reject.
  if (name.size() == kMousePrefix.size() + 1 && name.starts_with(kMousePrefix)) {
    int button = name.back() - '0';
    if (button >= 0 && button < ab::kMouseButtonCount) {
      b.mouseButtons.push_back(button);
      return true;
    }
  }
  return false;
}

bool addPadName(KeyMap::Bindings& b, std::string_view name) {
  if (auto btn = ab::gamepadButtonFromName(name)) {
    b.padButtons.push_back(*btn);
    return true;
  }
  auto axis = ab::gamepadAxisFromName(name);
  // An unknown name leaves the optional empty, which equals neither trigger, so it is refused in
  // the same way as a stick axis.
  if (axis == ab::GamepadAxis::LeftTrigger || axis == ab::GamepadAxis::RightTrigger) {
    b.padTriggers.push_back(*axis);
    return true;
  }
  return false;
}

}  // namespace

std::string KeyMap::settingKey(PlayerAction a) { return "key_" + std::string(playerActionName(a)); }

KeyMap KeyMap::build(const KeyMapConfig& config, const ab::Store* store, std::vector<std::string>* problems) {
  KeyMap map;
  map.padDeadZone_ = std::clamp(config.padDeadZone, 0.0f, 0.95f);
  map.padLookRate_ = config.padLookRate;
  map.padTriggerPress_ = std::clamp(config.padTriggerPress, 0.05f, 1.0f);
  // Without a problem list the lines are dropped and the build carries on just the same.
  auto report = [&](std::string line) {
    if (problems) problems->push_back(std::move(line));
  };
  for (const ActionBinding& b : config.bindings) {
    auto action = playerActionFromName(b.action);
    if (!action) {
      report("unknown action \"" + b.action + "\"");
      continue;
    }
    // Names are appended, so two config entries for the same action add up.
    Bindings& out = map.actions_[static_cast<size_t>(*action)];
    for (const std::string& k : b.keys)
      if (!addKeyName(out, k)) report(b.action + ": unknown key \"" + k + "\"");
    for (const std::string& p : b.pad)
      if (!addPadName(out, p)) report(b.action + ": unknown pad control \"" + p + "\"");
  }
  // Without a store the config's bindings stand and the pad stays enabled.
  if (!store) return map;
  map.padEnabled_ = store->getInt(QenPSP::keys::kGamepadEnabled, 1) != 0;
  if (store->has(QenPSP::keys::kGamepadDeadZone)) {
    // Checked for NaN and infinity because a clamp would let NaN through. A stored 0.8 becomes
    // 0.5, a tighter limit than the 0.95 the config is allowed.
    const float dz = store->getFloat(QenPSP::keys::kGamepadDeadZone);
    if (std::isfinite(dz)) map.padDeadZone_ = std::clamp(dz, 0.0f, kMaxStoredDeadZone);
  }
  for (int i = 0; i < kPlayerActionCount; ++i) {
    const auto action = static_cast<PlayerAction>(i);
    const std::string stored = store->getString(settingKey(action));
    // A missing, empty or blank setting means no override.
    if (trim(stored).empty()) continue;
    // The override replaces the keys and mouse buttons; the pad keeps its defaults.
    Bindings& out = map.actions_[static_cast<size_t>(i)];
    // Collected on the side, so the defaults are still intact if no name turns out to be usable.
    Bindings replaced;
    replaced.padButtons = out.padButtons;
    replaced.padTriggers = out.padTriggers;
    // Cuts one name off the front per turn: "H,Mouse1" gives "H" and leaves "Mouse1", which has no
    // comma and so empties the rest. Empty names, as in "H,,F", are skipped without a report.
    std::string_view rest = stored;
    while (!rest.empty()) {
      size_t comma = rest.find(',');
      std::string_view name = trim(rest.substr(0, comma));
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
      if (name.empty()) continue;
      if (!addKeyName(replaced, name))
        report(settingKey(action) + ": unknown key \"" + std::string(name) + "\"");
    }
    // A setting that names nothing usable keeps the defaults rather than leaving the action dead.
    if (!replaced.keys.empty() || !replaced.mouseButtons.empty()) out = std::move(replaced);
  }
  return map;
}
