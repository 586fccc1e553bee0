#pragma once
// Generation-checked ids for everything that can die, and references that read empty afterwards.
#include <cstdint>

namespace ab {

struct ObjectId {
  uint32_t index = 0;  // 0 is never used
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();
  ObjectId objectId() const { return id_; }

  // Resolves an id to a live object, or nullptr once it has been destroyed. Inline: every
  // Ref<> read goes through it, thousands of times a step.
  static Object* resolve(ObjectId id);

 protected:
  // Called when destruction is final: references read empty from here on.
  void releaseId();

 private:
  ObjectId id_;
};

namespace detail {
struct ObjectSlot {
  uint32_t generation = 1;
  Object* object = nullptr;
};
// The id table: slot i holds the object with index i. Single-threaded by design.
struct ObjectTable {
  ObjectSlot* slots = nullptr;
  uint32_t size = 0;
};
inline ObjectTable objectTable;
}  // namespace detail

inline Object* Object::resolve(ObjectId id) {
  const detail::ObjectTable& t = detail::objectTable;
  if (id.index == 0 || id.index >= t.size) return nullptr;
  const detail::ObjectSlot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

// Non-owning reference to an entity or component. Never dangles: reads as empty after destruction.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : id_(p ? static_cast<const Object*>(p)->objectId() : ObjectId{}) {}
  T* get() const { return static_cast<T*>(Object::resolve(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { id_ = {}; }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

}  // namespace ab
