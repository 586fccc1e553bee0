/*
 * Builds one dropdown per pylon of the edited weapon system and writes the choices back to the
 * pylons. Work arrives through the "Event" message, whose string picks building or applying, or
 * through a direct call to Rebuild. Dropdowns and pylons are matched by index, and so are options
 * and allowed loadouts, shifted by one for the void option.
 */
#include "game/menus/loadout_manager.hpp"

#include <any>

#include "engine/core/scene.hpp"
#include "engine/storage/store.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/weapon_system.hpp"
#include "game/core/fpp.hpp"
#include "game/core/settings_keys.hpp"

namespace {

// The name an option shows for a loadout: its weapon's model, else its configured name, else its id.
std::string LoadoutWeaponModel(const ab::TemplateRef& loadout) {
  const ab::Template* rack = loadout.get();
  const WeaponLoadout* l = rack ? rack->root.prototype<WeaponLoadout>() : nullptr;
  if (!l) return loadout.id;
  const ab::Template* weapon = l->weapon.get();
  if (!weapon) return l->weapon.id;
  if (const Missile* m = weapon->root.prototype<Missile>(); m && !m->model.empty()) return m->model;
  const WeaponBase* base = weapon->root.prototype<WeaponBase>();
  std::string name = base ? base->Name() : std::string();
  return name.empty() ? l->weapon.id : name;
}

}  // namespace

void LoadoutManager::awake() {
  on("Event", ab::Component::Handler([this](const std::any& a) {
       // The pointer form of any_cast gives null for another type, so an event without a string
       // argument is ignored.
       if (auto* s = std::any_cast<std::string>(&a)) Event(*s);
     }));
}

void LoadoutManager::Event(const std::string& e) {
  if (e == "InitializeWeaponManager") InitializeWeaponManager();
  else if (e == "UpdateLoadout") UpdateLoadout();
}

void LoadoutManager::Rebuild() {
  // The entities have to go before the list is cleared: InitializeWeaponManager drops the
  // references without destroying anything, which would leave the old dropdowns on the panel.
  for (auto& d : luiLoadoutDropDowns)
    if (ab::Dropdown* dd = d.get()) scene().destroy(&dd->entity());
  luiLoadoutDropDowns.clear();
  InitializeWeaponManager();
}

void LoadoutManager::InitializeWeaponManager() {
  luiLoadoutDropDowns.clear();
  WeaponSystem* system = weaponSystem.get();
  ab::RectTransform* panel = luiLoadoutPanel.get();
  const ab::Template* dropdownTemplate = luiLoadoutDropDown.get();
  if (!system || !panel || !dropdownTemplate) return;
  const int n = int(system->pylons.size());
  for (int i = 0; i < n; ++i) {
    ab::Entity* copy = scene().instantiate(*dropdownTemplate, &panel->entity());
    if (!copy) continue;
    copy->setActive(true);
    auto* dropdown = copy->getComponent<ab::Dropdown>();
    if (!dropdown) continue;
    // The void option takes index 0, so allowed loadout k is option k + 1; UpdateLoadout relies on
    // this.
    dropdown->options = {std::string(kVoidOption)};
    if (const WeaponPylon* pylon = system->pylons[size_t(i)].get())
      for (const ab::TemplateRef& loadout : pylon->allowLoadouts()) dropdown->options.push_back(LoadoutWeaponModel(loadout));
    dropdown->setValueWithoutNotify(0);
    dropdown->refreshShownValue();
    // Integer division centres the row on the template's position: three pylons give offsets -1,
    // 0, 1 (-160, 0, 160 units), four give -2 to 1.
    const int offset = i - n / 2;
    dropdown->rect().anchoredPosition.x += float(offset) * kDropdownSpacing;
    luiLoadoutDropDowns.emplace_back(dropdown);
  }
  // One spacing per dropdown plus one for the margin: three pylons give 3 * 160 + 160 = 640 units.
  panel->sizeDelta.x = float(n) * kDropdownSpacing + kDropdownSpacing;
}

void LoadoutManager::UpdateLoadout() {
  WeaponSystem* system = weaponSystem.get();
  if (!system || luiLoadoutDropDowns.empty()) return;
  for (size_t i = 0; i < system->pylons.size() && i < luiLoadoutDropDowns.size(); ++i) {
    WeaponPylon* pylon = system->pylons[i].get();
    const ab::Dropdown* dropdown = luiLoadoutDropDowns[i].get();
    if (!pylon || !dropdown) continue;
    const int value = dropdown->value();
    const auto& allowed = pylon->allowLoadouts();
    // Value 1 picks allowed[0]. The void option, or a value beyond the list, clears the pylon.
    if (value < 1 || value > int(allowed.size())) pylon->clearLoadout();
    else pylon->weaponLoadout = allowed[size_t(value - 1)];
  }
  // The system reloads once, after every choice has been written, and its loadout string is stored
  // after that.
  system->ReloadLoadouts();
  if (ab::Store* s = QenPSP::Fpp::store()) s->setString(QenPSP::keys::kLoadout, system->GetLoadouts());
}
