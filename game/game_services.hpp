#pragma once
// What the game adds to an engine once its services (store, graphics) are in place.
#include <cstdint>
#include <memory>

namespace ab {
class Engine;
}

// Binds the settings helpers (Fpp) to the engine's store and graphics, writes the start defaults
// on that store (a fresh one gets the first-run settings) and applies the graphics settings.
// A first run's player name is drawn from `nameSeed` (kept apart from the engine's generator, so
// a seeded battle plays the same with or without it). The binding lasts as long as the handle.
std::shared_ptr<void> bindGameServices(ab::Engine& engine, uint64_t nameSeed);
