#pragma once
// The content every afterburn-sim command runs with, read once at start.
#include <functional>
#include <memory>
#include <string>

#include "apps/afterburn-sim/sim_command.hpp"
#include "engine/content/content.hpp"

namespace ab {
class Engine;
}

// Engine and game registrations, the content folder found from --content (or the usual places),
// and the game's checks. Problems are not printed here.
std::shared_ptr<ab::Content> loadSimContent(const std::string& dir);
// Loads opts.contentDir (resolved) into opts.content, or prints every problem and returns false.
bool loadStartupContent(SimOptions& opts);
// What the game binds on each engine a command plays scenes in (the settings helpers on its store).
std::function<std::shared_ptr<void>(ab::Engine&)> simServiceBinder();
