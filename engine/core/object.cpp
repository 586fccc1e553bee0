#include "engine/core/object.hpp"

#include <vector>

namespace ab {
namespace {

struct Slot {
  uint32_t generation = 1;
  Object* object = nullptr;
};

// Single-threaded by design: everything runs on the engine's main thread.
struct Registry {
  std::vector<Slot> slots = std::vector<Slot>(1);
  std::vector<uint32_t> freeList;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

Object::Object() {
  Registry& r = registry();
  uint32_t index;
  if (!r.freeList.empty()) {
    index = r.freeList.back();
    r.freeList.pop_back();
  } else {
    index = uint32_t(r.slots.size());
    r.slots.push_back({});
  }
  r.slots[index].object = this;
  id_ = {index, r.slots[index].generation};
}

Object::~Object() { releaseId(); }

void Object::releaseId() {
  if (id_.index == 0) return;
  Registry& r = registry();
  Slot& s = r.slots[id_.index];
  if (s.object == this && s.generation == id_.generation) {
    s.object = nullptr;
    ++s.generation;
    r.freeList.push_back(id_.index);
  }
  id_ = {};
}

Object* Object::resolve(ObjectId id) {
  if (id.index == 0) return nullptr;
  Registry& r = registry();
  if (id.index >= r.slots.size()) return nullptr;
  const Slot& s = r.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace ab
