#pragma once
// `LoadoutManager`: the loadout editor. One dropdown per pylon of the edited weapon system lists
// "Void" and the weapons of the loadouts that pylon allows; applying sets the pylons, reloads the
// weapon system and stores its loadout string under "loadout".
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace ab {
class Dropdown;
class RectTransform;
}  // namespace ab
class WeaponSystem;

class LoadoutManager : public ab::Component {
 public:
  static constexpr float kDropdownSpacing = 160;  // units between dropdowns, and the panel's margin
  static constexpr std::string_view kVoidOption = "Void";

  ab::Ref<WeaponSystem> weaponSystem;
  ab::TemplateRef luiLoadoutDropDown;
  std::vector<ab::Ref<ab::Dropdown>> luiLoadoutDropDowns;
  ab::Ref<ab::RectTransform> luiLoadoutPanel;

  // "InitializeWeaponManager" builds the dropdowns, "UpdateLoadout" applies them; others do nothing.
  void Event(const std::string& e);
  // Removes the dropdowns built so far and builds them for the weapon system now edited.
  void Rebuild();

 protected:
  void awake() override;

 private:
  void InitializeWeaponManager();
  void UpdateLoadout();
};
