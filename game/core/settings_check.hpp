#pragma once
// The game's keys stored with another type than it reads them with (a hand-edited or foreign
// settings.db): such a key reads as its default, so the player is told which one and why.
#include <string>
#include <vector>

namespace ab {
class Store;
}

namespace QenPSP {

// One line per mistyped key: `file: key "K" holds a T, the game reads a U; it counts as unset`.
std::vector<std::string> MistypedSettings(const ab::Store& store);
// Logs each of those lines as a warning.
void ReportMistypedSettings(const ab::Store& store);

}  // namespace QenPSP
