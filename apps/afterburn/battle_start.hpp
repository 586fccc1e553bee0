#pragma once
// `afterburn --battle`: a quick battle in the window, the settings written as the hangar's mode
// buttons would, the map drawn and a chase view on the player's aircraft.
#include <string>

#include "apps/battle_options.hpp"

namespace ab {
class Content;
class Engine;
}  // namespace ab

// Registers scene 1 as the window draws it (map look, sun, the player's rig), for the hangar's
// battle buttons; false with the reason in `error`.
bool registerWindowBattleScene(ab::Engine& engine, const ab::Content& content, std::string* error);

// Registers scene 1 and asks for it; false with the reason in `error`. With `hudDrill` the
// battle puts an enemy ahead, locks it and has it fire a radar missile at the player (HudDrill).
bool startQuickBattle(ab::Engine& engine, const ab::Content& content, const BattleArgs& args, std::string* error,
                      bool hudDrill = false);
// Registers scene 1 for the hangar's join sequence: the player flies the aircraft the hangar
// stored, in the mode its buttons wrote.
bool registerHangarBattle(ab::Engine& engine, const ab::Content& content, std::string* error);
