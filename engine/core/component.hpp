#pragma once
// Behaviour attached to an entity. The engine calls the hooks at fixed moments of the frame.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/contact.hpp"
#include "engine/core/object.hpp"

namespace ab {

class Entity;
class Scene;
class Engine;
class Transform;
struct Time;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  Entity& entity() const { return *entity_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  const Time& time() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled, on an active entity, and started: the hooks run.
  bool isActiveAndEnabled() const { return enabled_ && awoken_ && !destroyed_ && entityActive_; }
  bool started() const { return started_; }

  template <class T> T* getComponent() const;
  template <class T> T* getComponentInChildren(bool includeInactive = false) const;

  // Names this component can be called by, through schedule() or messages.
  using Handler = std::function<void(const std::any&)>;
  void on(std::string name, std::function<void()> fn);
  void on(std::string name, Handler fn);
  bool handles(std::string_view name) const;

  // Calls `name` on this component after `delay` seconds of scene time. A pending call dies with the entity.
  void schedule(std::string_view name, float delay);
  void cancel(std::string_view name);
  void cancelAll();
  bool isScheduled(std::string_view name) const;

 protected:
  // A component with nothing to do in its frame hook for now leaves the scene's frame pass, so the
  // pass does not even look at it, until it resumes (a resume during the pass still runs it there
  // when it comes later in the order).
  void pauseUpdate() { pausedHooks_ |= kNoUpdate; }
  void resumeUpdate();

  virtual void awake() {}
  virtual void start() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // The defaults note that the class has no hook of that kind, so the scene's loops skip it after.
  virtual void update() { idleHooks_ |= kNoUpdate; }
  virtual void lateUpdate() { idleHooks_ |= kNoLateUpdate; }
  virtual void fixedUpdate() { idleHooks_ |= kNoFixedUpdate; }
  virtual void onGUI() { idleHooks_ |= kNoGUI; }
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*c*/) {}
  virtual void onCollisionStay(const Collision& /*c*/) {}
  virtual void onCollisionExit(const Collision& /*c*/) {}

 private:
  friend class Entity;
  friend class Scene;
  friend class ComponentHooks;

  struct NamedHandler {
    std::string name;
    Handler fn;
    int pending = 0;
    uint32_t epoch = 0;  // bumped by cancel(): queued calls of an older epoch are dropped
  };
  NamedHandler* findHandler(std::string_view name);
  const NamedHandler* findHandler(std::string_view name) const;

  Entity* entity_ = nullptr;
  Scene* scene_ = nullptr;  // the entity's, kept here: time() every step should not read the entity
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // onEnable delivered and not yet matched by onDisable
  bool destroyed_ = false;
  // The entity's activeInHierarchy, kept here by the entity: the scene's passes ask every listed
  // component whether it runs, and reading the answer here spares a cache miss on the entity.
  bool entityActive_ = true;
  enum : uint8_t { kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4, kNoGUI = 8 };
  uint8_t idleHooks_ = 0;
  uint8_t pausedHooks_ = 0;  // same bits: hooks this instance has left for now
  uint8_t listed_ = 0;  // bit per phase: in the scene's list for it, or waiting to join
  uint64_t seq_ = 0;    // creation order within the scene
  std::vector<NamedHandler> handlers_;
};

// Lets the physics and other engine modules deliver hooks without making them public to game code.
class ComponentHooks {
 public:
  static void triggerEnter(Component& c, Collider& o) { c.onTriggerEnter(o); }
  static void triggerStay(Component& c, Collider& o) { c.onTriggerStay(o); }
  static void triggerExit(Component& c, Collider& o) { c.onTriggerExit(o); }
  static void collisionEnter(Component& c, const Collision& x) { c.onCollisionEnter(x); }
  static void collisionStay(Component& c, const Collision& x) { c.onCollisionStay(x); }
  static void collisionExit(Component& c, const Collision& x) { c.onCollisionExit(x); }
  static void gui(Component& c) { c.onGUI(); }
};

}  // namespace ab

#include "engine/core/entity.hpp"

namespace ab {
template <class T> T* Component::getComponent() const { return entity_->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
  return entity_->getComponentInChildren<T>(includeInactive);
}
}  // namespace ab
