#pragma once
// The loadout string: one field per pylon, in pylon order, each the index of the pylon's loadout
// in its `allowLoadouts` (-1 for none or one the list lacks) followed by a comma. "0,-1,2," is
// three pylons with the middle one empty; no pylons write "".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class WeaponPylon;

// The index written for a pylon: the last position of its loadout in its list, or -1.
int LoadoutIndexOf(const WeaponPylon& pylon);
std::string FormatLoadouts(const std::vector<WeaponPylon*>& pylons);

// A field as a decimal integer (optional sign, white space around it), or nothing.
std::optional<int> ParseLoadoutField(std::string_view field);

// Applies a string by position: a parsed index picks that entry of the pylon's list, or none when
// out of range; a field that does not parse (an empty one too) leaves the pylon as it is. Text
// after the last comma and fields beyond the last pylon are ignored.
void ApplyLoadouts(const std::vector<WeaponPylon*>& pylons, std::string_view loadout);
