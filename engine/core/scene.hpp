#pragma once
// The live entities of one scene, their lifecycle, scheduled calls and per-scene systems.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene_system.hpp"
#include "engine/core/template.hpp"
#include "engine/core/time.hpp"

namespace ab {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, int index, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  int index() const { return index_; }
  const std::string& name() const { return name_; }
  const Time& time() const;

  Entity* createEntity(std::string name, Entity* parent = nullptr);
  Entity* instantiate(const Template& t, const Vec3& position, const Quat& rotation);
  Entity* instantiate(const Template& t, Entity* parent);
  // Deferred to the end of the frame, or to `delay` seconds from now. Children go with the parent.
  void destroy(Entity* e, float delay = 0);

  Entity* findWithTag(std::string_view tag) const;
  // Every entity with this tag in creation order, inactive and destroying ones included until the
  // end-of-frame sweep; empty for "Untagged", which is not indexed.
  const std::vector<Entity*>& taggedWith(std::string_view tag) const;
  std::vector<Entity*> findAllWithTag(std::string_view tag) const;
  Entity* find(std::string_view name) const;
  template <class T> T* findComponent() const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && c->isActiveAndEnabled() && !c->entity().destroying()) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> findComponents() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && c->isActiveAndEnabled() && !c->entity().destroying()) out.push_back(t);
    return out;
  }
  const std::vector<std::unique_ptr<Entity>>& entities() const { return entities_; }
  size_t entityCount() const { return entities_.size(); }
  // Counts the entities' own active flags that changed, in this scene. A component that keeps
  // other entities shown or hidden can skip reading them while the count stands still.
  uint64_t activeFlagChanges() const { return activeFlagChanges_; }

  // A per-scene system, created on first use. Systems run in the order they were created.
  template <class S> S& system() {
    const size_t key = systemKey<S>();
    if (S* s = findSystem<S>()) return *s;
    systems_.push_back(std::make_unique<S>(*this));
    if (systemSlot_.size() <= key) systemSlot_.resize(key + 1, kNoSystem);
    systemSlot_[key] = systems_.size() - 1;
    return static_cast<S&>(*systems_.back());
  }
  // Components ask for their systems every step: an index by a number per system type, not a
  // hash of the type's name.
  template <class S> S* findSystem() const {
    const size_t key = systemKey<S>();
    if (key >= systemSlot_.size()) return nullptr;
    const size_t slot = systemSlot_[key];
    return slot < systems_.size() ? static_cast<S*>(systems_[slot].get()) : nullptr;
  }

  // The phases of a frame, in the order Engine::runFrame calls them.
  void runStarts();
  void runFixedStep(float dt);
  void runUpdate(float dt);
  void runScheduled();
  void runLateUpdate(float dt);
  void runDraw();
  void runGUI();
  void sweepDestroyed();
  // Destroys everything now; used when the scene is unloaded.
  void teardown();

 private:
  friend class Component;
  friend class Entity;

  void componentAttached(Component& c);
  void awaken(Component& c);
  void enableChanged(Component& c);
  void queueStart(Component& c);
  void entityActivated(Entity& e);
  void entityDeactivated(Entity& e);
  void scheduleCall(Component& c, size_t handler, float delay);
  // Calls and delayed destructions due up to this time run now: a small share of a step past the
  // scene time, so a delay of a whole number of steps lands on that step.
  static constexpr double kDueSlackSteps = 0.01;
  double dueBy() const;
  Entity* buildNode(const TemplateNode& node, Entity* parent, std::vector<std::pair<const ComponentSpec*, Component*>>& links);
  Entity* instantiateImpl(const Template& t, Entity* parent, const Vec3* pos, const Quat* rot);
  void destroyTree(Entity& e);
  void markDestroying(Entity& e);
  void retagged(Entity& e, std::string_view oldTag);
  void untag(Entity& e, std::string_view tag);
  static bool byCreation(const Entity* a, const Entity* b);

  struct Call {
    double due;
    uint64_t seq;
    Ref<Component> target;
    size_t handler;
    uint32_t epoch;
    bool operator>(const Call& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  struct DelayedDestroy {
    double due;
    Ref<Entity> target;
  };

  Engine& engine_;
  int index_;
  std::string name_;
  uint64_t activeFlagChanges_ = 0;
  std::vector<std::unique_ptr<Entity>> entities_;
  uint64_t entitySeq_ = 0;
  // Tag → its entities, ordered by creation, so tag lookups do not walk the whole scene.
  std::map<std::string, std::vector<Entity*>, std::less<>> tagged_;
  std::vector<Component*> components_;  // creation order; dead ones removed by the sweep
  // Per hook kind, the started and running components whose class may have that hook, in
  // creation order, so each phase walks only the components that do work in it instead of the
  // whole scene (most of which never starts or sits disabled: the parts of the detail levels an
  // aircraft is not drawn at, say). A class without the hook is found out at its first call and
  // dropped; so is a component found not running, until it is enabled again.
  enum HookKind { kFixedHook, kUpdateHook, kLateHook, kGuiHook, kHookKinds };
  // An entry carries the component's creation number, so keeping a list in order never reads the
  // components themselves (thousands, scattered over the heap).
  struct Listed {
    uint64_t seq : 63;
    uint64_t dropped : 1;  // found not running in the pass under way; erased at its end unless it joined again
    Component* c;
  };
  std::vector<Listed> hooked_[kHookKinds];
  std::vector<Listed> joining_[kHookKinds];  // merged into their lists before the phase's next pass
  std::vector<Listed> mergeScratch_;
  uint64_t componentSeq_ = 0;
  // The pass under way: a component enabled during it still runs in it when it comes later in
  // the order, as when every phase walked the whole scene.
  int passKind_ = -1;
  size_t passIndex_ = 0, passEnd_ = 0;
  void join(Component& c);
  static uint8_t idleBitOf(int kind);
  static bool bySeq(const Listed& a, const Listed& b) { return a.seq < b.seq; }
  template <class Hook> void runHook(HookKind kind, uint8_t idleBit, Hook call);
  std::vector<Ref<Component>> pendingStart_;
  std::priority_queue<Call, std::vector<Call>, std::greater<Call>> calls_;
  uint64_t callSeq_ = 0;
  std::vector<DelayedDestroy> delayedDestroys_;
  bool anyDestroying_ = false;
  int building_ = 0;  // >0 while a template is being built: awake waits until the tree is whole
  std::vector<Ref<Component>> buildAwake_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  static constexpr size_t kNoSystem = ~size_t(0);
  std::vector<size_t> systemSlot_;  // by system type number: index into systems_, or kNoSystem
  static size_t nextSystemKey();
  template <class S> static size_t systemKey() {
    static const size_t key = nextSystemKey();
    return key;
  }
};

}  // namespace ab
