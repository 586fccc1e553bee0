#pragma once
// `afterburn --battle`: a quick battle in the window, the settings written as the hangar's mode
// buttons would, the map drawn and a chase view on the player's aircraft.
#include <string>

#include "apps/battle_options.hpp"

namespace ab {
class Content;
class Engine;
}  // namespace ab

// Registers scene 1 and asks for it; false with the reason in `error`.
bool startQuickBattle(ab::Engine& engine, const ab::Content& content, const BattleArgs& args, std::string* error);
