#pragma once
// The settings store as an engine service.
#include <memory>
#include <string>

namespace ab {

class Engine;
class Store;

// Opens settings.db in the data dir and registers it with the engine. A damaged file has
// already been moved aside and logged by the store; this also says so on stderr, where a
// player starting from a terminal sees it.
std::shared_ptr<Store> installStore(Engine& engine, const std::string& dataDir);
// A store that touches no disk, for scenarios and tests.
std::shared_ptr<Store> installMemoryStore(Engine& engine);

}  // namespace ab
