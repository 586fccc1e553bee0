/*
 * Gets a Store, on disk or in memory, and registers it as an engine service; the caller receives a
 * shared handle to that same object.
 */
#include "engine/app/store_service.hpp"

#include <cstdio>

#include "engine/core/engine.hpp"
#include "engine/storage/store.hpp"

namespace ab {

std::shared_ptr<Store> installStore(Engine& engine, const std::string& dataDir) {
  std::shared_ptr<Store> store = Store::open(dataDir);
  // Both conditions only print a message: the store is registered either way, so startup
  // continues.
  if (store->recoveredFromDamage())
    std::fprintf(stderr, "afterburn: your settings file was damaged; it was set aside and settings start fresh\n");
  if (store->readOnly())
    std::fprintf(stderr, "afterburn: your settings file cannot be written; changes will not be kept\n");
  engine.setService(store);
  return store;
}

std::shared_ptr<Store> installMemoryStore(Engine& engine) {
  std::shared_ptr<Store> store = Store::inMemory();
  engine.setService(store);
  return store;
}

}  // namespace ab
