/*
 * Owns a scene's entities and carries their components from attachment to deferred destruction. An
 * attached component is awoken at once, or after the outermost template build; enabling it queues
 * a start, and runStarts puts it into per-hook lists sorted by creation number. Each phase walks
 * its list through runHook, then calls the systems. Destruction only marks entities until
 * sweepDestroyed runs their last hooks and frees them. Pending starts, timed calls and delayed
 * destructions hold Refs that read empty once the target is gone, whereas hook lists hold raw
 * pointers and are purged in the sweep.
 */
#include "engine/core/scene.hpp"

#include <algorithm>
#include <iterator>

#include "engine/core/engine.hpp"

namespace ab {

// Keys are shared by all scenes, so a scene's systemSlot_ can have gaps. If type A has key 0 and B
// key 1, a scene that creates only B gets slots {kNoSystem, 0}.
size_t Scene::nextSystemKey() {
  static size_t next = 0;
  return next++;
}

Scene::Scene(Engine& engine, int index, std::string name) : engine_(engine), index_(index), name_(std::move(name)) {}

Scene::~Scene() {
  // Entities go first because destroyTree still notifies the systems. Those are then popped newest
  // first, so a system outlives the ones created after it.
  teardown();
  while (!systems_.empty()) systems_.pop_back();
}

const Time& Scene::time() const { return engine_.time(); }

Entity* Scene::createEntity(std::string name, Entity* parent) {
  entities_.push_back(std::make_unique<Entity>(*this, std::move(name)));
  Entity* e = entities_.back().get();
  // The tag lists are sorted and searched by this number, so it must be fixed before the entity is
  // tagged.
  e->sceneSeq_ = ++entitySeq_;
  if (parent) e->setParent(parent, false);
  return e;
}

Entity* Scene::buildNode(const TemplateNode& node, Entity* parent,
                         std::vector<std::pair<const ComponentSpec*, Component*>>& links) {
  Entity* e = createEntity(node.name, parent);
  e->setTag(node.tag);
  e->setLayer(node.layer);
  Transform& t = e->transform();
  t.setLocalPosition(node.position);
  t.setLocalRotation(node.rotation);
  t.setLocalScale(node.scale);
  for (const ComponentSpec& spec : node.components) {
    if (!spec.create) continue;
    Component* c = spec.create(*e);
    if (c && spec.link) links.emplace_back(&spec, c);
  }
  for (const TemplateNode& child : node.children) buildNode(child, e, links);
  // Components under an inactive node were queued like the others; the activeInHierarchy check in
  // instantiateImpl passes them over, and entityActivated awakens them later.
  if (!node.active) e->setActive(false);
  return e;
}

Entity* Scene::instantiateImpl(const Template& t, Entity* parent, const Vec3* pos, const Quat* rot) {
  // A counter rather than a flag: a template instantiated while another is being built leaves its
  // components queued until the outermost build ends.
  ++building_;
  std::vector<std::pair<const ComponentSpec*, Component*>> links;
  Entity* root = buildNode(t.root, parent, links);
  if (pos) root->transform().setPosition(*pos);
  if (rot) root->transform().setRotation(*rot);
  // Links run after the whole tree is built and placed, so they can refer to nodes created later
  // than their own.
  for (auto& [spec, c] : links) spec->link(*c, *root);
  --building_;
  if (building_ == 0) {
    // Awake only once the whole tree exists, so awake() can find its children and references.
    std::vector<Ref<Component>> pending;
    // Swapped out because an awake() may instantiate another template, which would otherwise grow
    // the vector being walked.
    pending.swap(buildAwake_);
    for (auto& r : pending)
      if (Component* c = r.get(); c && c->entity().activeInHierarchy()) awaken(*c);
  }
  return root;
}

Entity* Scene::instantiate(const Template& t, const Vec3& position, const Quat& rotation) {
  return instantiateImpl(t, nullptr, &position, &rotation);
}

Entity* Scene::instantiate(const Template& t, Entity* parent) { return instantiateImpl(t, parent, nullptr, nullptr); }

void Scene::componentAttached(Component& c) {
  components_.push_back(&c);
  c.seq_ = ++componentSeq_;
  if (building_ > 0) {
    buildAwake_.emplace_back(&c);
    return;
  }
  if (c.entity().activeInHierarchy()) awaken(c);
}

void Scene::awaken(Component& c) {
  if (c.awoken_ || c.destroyed_) return;
  // Set before awake() so that a nested call cannot awaken it twice. awake() may also enable or
  // disable the component, and enableChanged then acts at once; hence the fresh checks below,
  // where enabledCalled_ prevents a second onEnable.
  c.awoken_ = true;
  c.awake();
  if (c.enabled_ && c.entity().activeInHierarchy() && !c.enabledCalled_ && !c.destroyed_) {
    c.enabledCalled_ = true;
    c.onEnable();
    queueStart(c);
  }
}

// Acts only when the running state really flips, so onEnable and onDisable alternate. A component
// that has already started rejoins the hook lists here, while a new one waits for runStarts.
// Disabling leaves the list entries in place; runHook drops them when it next meets them.
void Scene::enableChanged(Component& c) {
  if (!c.awoken_ || c.destroyed_) return;
  bool shouldRun = c.enabled_ && c.entity().activeInHierarchy();
  if (shouldRun && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    c.onEnable();
    if (c.started_) join(c);
    queueStart(c);
  } else if (!shouldRun && c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.onDisable();
  }
}

void Scene::queueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStart_.emplace_back(&c);
}

void Scene::entityActivated(Entity& e) {
  // Indexed, since awake() or onEnable() may add components to this entity and reallocate the
  // vector.
  for (size_t i = 0; i < e.components_.size(); ++i) {
    Component& c = *e.components_[i];
    if (!c.awoken_) {
      if (building_ == 0) awaken(c);
    } else {
      enableChanged(c);
    }
  }
}

void Scene::entityDeactivated(Entity& e) {
  for (size_t i = 0; i < e.components_.size(); ++i) enableChanged(*e.components_[i]);
}

void Scene::runStarts() {
  if (pendingStart_.empty()) return;
  // Components queued while these start run at the next pass.
  std::vector<Ref<Component>> batch;
  batch.swap(pendingStart_);
  for (auto& r : batch) {
    Component* c = r.get();
    if (!c || c->destroyed_) continue;
    // Cleared even if the start is skipped below, so a component disabled before its start can be
    // queued again when it is next enabled.
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    join(*c);
    c->start();
  }
}

static inline bool runs(const Component* c) { return c->started() && c->isActiveAndEnabled(); }

uint8_t Scene::idleBitOf(int kind) {
  // The order must match HookKind, as the kind is the index.
  constexpr uint8_t bits[] = {Component::kNoFixedUpdate, Component::kNoUpdate, Component::kNoLateUpdate,
                              Component::kNoGUI};
  return bits[kind];
}

void Scene::join(Component& c) {
  for (int k = 0; k < kHookKinds; ++k) {
    const uint8_t bit = uint8_t(1u << k);
    if (((c.idleHooks_ | c.pausedHooks_) & idleBitOf(k)) || (c.listed_ & bit)) continue;
    c.listed_ |= bit;
    const Listed entry{c.seq_, 0, &c};
    // Joining the list now being walked. With numbers 1, 3, 5, 9 and the pass at index 2, number 7
    // goes in at position 3, passEnd_ grows from 4 to 5 and it still runs in this pass. Number 4
    // would land at position 2 and shift the current entry, so it waits in joining_ instead.
    if (k == passKind_) {
      std::vector<Listed>& list = hooked_[k];
      auto at = std::lower_bound(list.begin(), list.end(), entry, bySeq);
      const size_t pos = size_t(at - list.begin());
      if (pos < list.size() && list[pos].c == &c) continue;  // dropped earlier in this pass: it stays
      if (pos > passIndex_) {
        list.insert(at, entry);
        ++passEnd_;
        continue;
      }
    }
    joining_[k].push_back(entry);
  }
}

template <class Hook> void Scene::runHook(HookKind kind, uint8_t idleBit, Hook call) {
  std::vector<Listed>& list = hooked_[kind];
  // Both lists are sorted by creation number, so one linear merge keeps the order; the scratch
  // vector is reused to save allocations.
  if (std::vector<Listed>& joining = joining_[kind]; !joining.empty()) {
    std::sort(joining.begin(), joining.end(), bySeq);
    mergeScratch_.clear();
    std::merge(list.begin(), list.end(), joining.begin(), joining.end(), std::back_inserter(mergeScratch_), bySeq);
    list.swap(mergeScratch_);
    joining.clear();
  }
  const uint8_t listedBit = uint8_t(1u << kind);
  // The outer pass is saved and restored so that a hook which triggers another phase does not lose
  // its place.
  const int outerKind = passKind_;
  const size_t outerIndex = passIndex_, outerEnd = passEnd_;
  passKind_ = kind;
  passEnd_ = list.size();
  bool dropped = false;
  for (passIndex_ = 0; passIndex_ < passEnd_; ++passIndex_) {
    Component* c = list[passIndex_].c;
    if (!((c->idleHooks_ | c->pausedHooks_) & idleBit) && runs(c)) {
      call(c);
      // Tested again because the call itself can reveal that the hook is idle or paused.
      if (!((c->idleHooks_ | c->pausedHooks_) & idleBit)) continue;
    }
    c->listed_ &= uint8_t(~listedBit);
    // Only flagged here: erasing during the walk would shift the entries that passIndex_ and
    // join() rely on.
    list[passIndex_].dropped = 1;
    dropped = true;
  }
  passKind_ = outerKind;
  passIndex_ = outerIndex;
  passEnd_ = outerEnd;
  if (dropped) {
    // Only the entries dropped in this pass are looked at: one that joined again since stays.
    auto gone = [listedBit](Listed& e) {
      if (!e.dropped) return false;
      e.dropped = 0;
      return !(e.c->listed_ & listedBit);
    };
    list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
  }
}

void Scene::runFixedStep(float dt) {
  runHook(kFixedHook, Component::kNoFixedUpdate, [](Component* c) { c->fixedUpdate(); });
  // Indexed because a step may create a system and reallocate systems_; the new one then runs in
  // this same loop. The other phases do likewise.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(dt);
}

void Scene::runUpdate(float dt) {
  runHook(kUpdateHook, Component::kNoUpdate, [](Component* c) { c->update(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->frame(dt);
}

void Scene::runLateUpdate(float dt) {
  runHook(kLateHook, Component::kNoLateUpdate, [](Component* c) { c->lateUpdate(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->lateFrame(dt);
}

void Scene::runDraw() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->draw();
}

void Scene::runGUI() {
  runHook(kGuiHook, Component::kNoGUI, [](Component* c) { c->onGUI(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->gui();
}

void Scene::scheduleCall(Component& c, size_t handler, float delay) {
  auto& h = c.handlers_[handler];
  ++h.pending;
  // Negative delays count as zero, and equal due times run in scheduling order through callSeq_.
  // The handler's epoch is stored so that runScheduled can discard the call if the epoch has
  // changed by then.
  calls_.push({time().time + double(std::max(0.0f, delay)), callSeq_++, Ref<Component>(&c), handler, h.epoch});
}

// With a fixed step of 0.02 s the slack is 0.0002 s, so a call due at 5.0 runs when the scene time
// reads 4.9999.
double Scene::dueBy() const {
  // Scene time is a sum of float steps (0.02f is a little under 0.02), so 250 steps read just
  // under 5 s: without the slack a call 5 s ahead would wait one more step.
  return time().time + double(time().fixedDeltaTime) * kDueSlackSteps;
}

void Scene::runScheduled() {
  const double now = dueBy();
  const uint64_t seqLimit = callSeq_;  // calls scheduled by these calls wait for the next frame
  while (!calls_.empty()) {
    const Call& top = calls_.top();
    if (top.due > now || top.seq >= seqLimit) break;
    Call call = top;
    calls_.pop();
    Component* c = call.target.get();
    if (!c || c->destroyed_) continue;
    auto& h = c->handlers_[call.handler];
    if (h.epoch != call.epoch) continue;
    if (h.pending > 0) --h.pending;
    // Copied so that the callable stays alive if the call changes the component's handlers.
    auto fn = h.fn;
    fn(std::any{});
  }
}

void Scene::destroy(Entity* e, float delay) {
  if (!e || e->destroying_) return;
  // A delayed entity is not marked yet, so the find functions keep returning it until the sweep in
  // which it falls due.
  if (delay > 0) {
    delayedDestroys_.push_back({time().time + delay, Ref<Entity>(e)});
    return;
  }
  markDestroying(*e);
}

void Scene::markDestroying(Entity& e) {
  e.destroying_ = true;
  anyDestroying_ = true;
  for (Transform* t : e.transform().children()) markDestroying(t->entity());
}

// The order matters: components are disabled first, systems are told while the components are
// still intact, and ids are released only after onDestroy, so Refs still resolve inside it.
// Components that never awoke get no onDestroy. Children follow, and the entity's own id goes
// last.
void Scene::destroyTree(Entity& e) {
  for (auto& c : e.components_)
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->onDisable();
    }
  for (auto& s : systems_) s->entityDestroyed(e);
  for (auto& c : e.components_) {
    if (c->awoken_ && !c->destroyed_) c->onDestroy();
    c->destroyed_ = true;
    c->releaseId();
  }
  for (Transform* t : e.transform().children()) destroyTree(t->entity());
  e.releaseId();
}

void Scene::sweepDestroyed() {
  if (!delayedDestroys_.empty()) {
    const double now = dueBy();
    // Entries not yet due move to the front, leaving the due ones as a tail to copy out and cut
    // off.
    auto due = std::partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                              [now](const DelayedDestroy& d) { return d.due > now; });
    std::vector<DelayedDestroy> fire(due, delayedDestroys_.end());
    delayedDestroys_.erase(due, delayedDestroys_.end());
    for (auto& d : fire)
      if (Entity* e = d.target.get()) markDestroying(*e);
  }
  if (!anyDestroying_) return;
  // Cleared before the hooks run, so that a destroy() made inside them sets it again and triggers
  // another sweep at the end.
  anyDestroying_ = false;
  // Roots of doomed subtrees: their parent survives (or they have none).
  std::vector<Entity*> roots;
  // If a parent and its child are both marked, only the parent becomes a root, since destroyTree
  // reaches the child. Index 0 means the entity was already torn down.
  for (auto& e : entities_)
    if (e->destroying_ && e->objectId().index != 0) {
      Entity* p = e->parent();
      if (!p || !p->destroying_) roots.push_back(e.get());
    }
  for (Entity* r : roots) destroyTree(*r);
  // Detaches the roots from surviving parents, which would otherwise keep pointers to freed
  // transforms.
  for (Entity* r : roots) r->transform().setParent(nullptr, false);
  auto dead = [](Component* c) { return c->destroyed_; };
  auto deadEntry = [](const Listed& e) { return e.c->destroyed_; };
  // Purged before the entities are erased, because these predicates read through the raw component
  // pointers.
  components_.erase(std::remove_if(components_.begin(), components_.end(), dead), components_.end());
  for (auto& list : hooked_) list.erase(std::remove_if(list.begin(), list.end(), deadEntry), list.end());
  for (auto& list : joining_) list.erase(std::remove_if(list.begin(), list.end(), deadEntry), list.end());
  entities_.erase(std::remove_if(entities_.begin(), entities_.end(), [this](const std::unique_ptr<Entity>& e) {
                    // An entity marked by a hook during this sweep still has its id, so it stays
                    // for the next one.
                    const bool gone = e->destroying_ && e->objectId().index == 0;
                    if (gone) untag(*e, e->tag_);
                    return gone;
                  }),
                  entities_.end());
  // onDestroy hooks may have destroyed more.
  if (anyDestroying_) sweepDestroyed();
}

void Scene::teardown() {
  // Marks the list directly, without walking the hierarchy, because every entity is going.
  for (auto& e : entities_) e->destroying_ = true;
  anyDestroying_ = !entities_.empty();
  delayedDestroys_.clear();
  sweepDestroyed();
  while (!calls_.empty()) calls_.pop();
  pendingStart_.clear();
}

bool Scene::byCreation(const Entity* a, const Entity* b) { return a->sceneSeq_ < b->sceneSeq_; }

void Scene::untag(Entity& e, std::string_view tag) {
  if (tag == kUntagged) return;
  auto it = tagged_.find(tag);
  if (it == tagged_.end()) return;
  auto& list = it->second;
  auto at = std::lower_bound(list.begin(), list.end(), &e, byCreation);
  if (at != list.end() && *at == &e) list.erase(at);
}

// Expects e.tag_ to hold the new tag already, so the old one is passed in to find the former list.
// Insertion keeps creation order: 7 goes between 5 and 9 in 2, 5, 9.
void Scene::retagged(Entity& e, std::string_view oldTag) {
  untag(e, oldTag);
  if (e.tag_ == kUntagged) return;
  auto it = tagged_.find(std::string_view(e.tag_));
  if (it == tagged_.end()) it = tagged_.emplace(e.tag_, std::vector<Entity*>{}).first;
  auto& list = it->second;
  list.insert(std::upper_bound(list.begin(), list.end(), &e, byCreation), &e);
}

// Returns the live list, not a copy, so later tagging or a sweep can change it during a caller's
// loop.
const std::vector<Entity*>& Scene::taggedWith(std::string_view tag) const {
  static const std::vector<Entity*> none;
  auto it = tag == kUntagged ? tagged_.end() : tagged_.find(tag);
  return it == tagged_.end() ? none : it->second;
}

Entity* Scene::findWithTag(std::string_view tag) const {
  if (tag != kUntagged) {
    for (Entity* e : taggedWith(tag))
      if (e->activeInHierarchy_ && !e->destroying_) return e;
    return nullptr;
  }
  // Reached only for the unindexed tag, at the cost of a walk over the whole scene.
  for (auto& e : entities_)
    if (e->tag_ == tag && e->activeInHierarchy_ && !e->destroying_) return e.get();
  return nullptr;
}

std::vector<Entity*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<Entity*> out;
  if (tag != kUntagged) {
    for (Entity* e : taggedWith(tag))
      if (e->activeInHierarchy_ && !e->destroying_) out.push_back(e);
    return out;
  }
  for (auto& e : entities_)
    if (e->tag_ == tag && e->activeInHierarchy_ && !e->destroying_) out.push_back(e.get());
  return out;
}

Entity* Scene::find(std::string_view name) const {
  for (auto& e : entities_)
    if (e->name_ == name && e->activeInHierarchy_ && !e->destroying_) return e.get();
  return nullptr;
}

}  // namespace ab
