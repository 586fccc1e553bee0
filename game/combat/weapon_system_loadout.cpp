/*
 * Converts between the pylons' chosen loadouts and the comma-terminated string of list indices.
 * Formatting looks up each pylon's index, and applying parses the fields and writes the choices
 * back by position. Only weaponLoadout changes here; the racks follow when WeaponSystem reloads.
 */
#include "game/combat/weapon_system_loadout.hpp"

#include <cctype>
#include <charconv>

#include "game/combat/weapon_system.hpp"

int LoadoutIndexOf(const WeaponPylon& pylon) {
  const ab::Template* chosen = pylon.weaponLoadout.get();
  if (!chosen) return -1;
  const auto& allowed = pylon.allowLoadouts();
  // Searching from the end settles duplicates: for A in the list A, B, A the result is 2.
  for (int i = int(allowed.size()) - 1; i >= 0; --i)
    if (allowed[size_t(i)].get() == chosen) return i;
  return -1;
}

std::string FormatLoadouts(const std::vector<WeaponPylon*>& pylons) {
  std::string out;
  for (const WeaponPylon* p : pylons) {
    out += std::to_string(p ? LoadoutIndexOf(*p) : -1);
    out += ',';
  }
  return out;
}

std::optional<int> ParseLoadoutField(std::string_view field) {
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!field.empty() && isSpace(field.front())) field.remove_prefix(1);
  while (!field.empty() && isSpace(field.back())) field.remove_suffix(1);
  // from_chars accepts a minus but no plus, so a plus is removed first. "+3" gives 3, while "+-3"
  // keeps its plus and fails.
  if (field.size() > 1 && field.front() == '+' && field[1] != '-') field.remove_prefix(1);
  if (field.empty()) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The whole field must be used up, so "3x" yields nothing, as does a number too large for int.
  if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

void ApplyLoadouts(const std::vector<WeaponPylon*>& pylons, std::string_view loadout) {
  size_t position = 0;
  size_t fieldStart = 0;
  for (size_t i = 0; i < loadout.size(); ++i) {
    if (loadout[i] != ',') continue;
    std::optional<int> index = ParseLoadoutField(loadout.substr(fieldStart, i - fieldStart));
    fieldStart = i + 1;
    if (position >= pylons.size()) break;
    // The position advances before the field is judged, so a bad field or missing pylon uses up
    // its place. For three pylons with 3 entries each, "1,,9," picks entry 1, leaves the second
    // alone and clears the third.
    WeaponPylon* pylon = pylons[position++];
    if (!index || !pylon) continue;
    const auto& allowed = pylon->allowLoadouts();
    if (*index >= 0 && *index < int(allowed.size())) pylon->weaponLoadout = allowed[size_t(*index)];
    else pylon->clearLoadout();
  }
}
