#include "engine/core/object.hpp"

#include <vector>

namespace ab {
namespace {

using Slot = detail::ObjectSlot;

// Single-threaded by design: everything runs on the engine's main thread. The inline table in
// the header points into `slots` for resolve().
struct Registry {
  std::vector<Slot> slots = std::vector<Slot>(1);
  std::vector<uint32_t> freeList;
  void publish() {
    detail::objectTable.slots = slots.data();
    detail::objectTable.size = uint32_t(slots.size());
  }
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
    r.publish();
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

}  // namespace ab
