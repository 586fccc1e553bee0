/*
 * Keeps an entity's place in the tree, its active state, its tag and its components. Parent and
 * child links live in the transforms, and the entity reads them from there. Changes to the
 * effective active state run down the tree through refreshActive(), which also updates the
 * components' copies and tells the scene.
 */
#include "engine/core/entity.hpp"

#include "engine/core/component.hpp"
#include "engine/core/scene.hpp"

#include <utility>

namespace ab {

// The layout the comment on Entity counts on: the transform's hot part right after the object header.
static_assert(sizeof(Object) == 16 && alignof(Entity) == 64);

Entity::Entity(Scene& scene, std::string name) : transform_(*this), scene_(scene), name_(std::move(name)) {}

Entity::~Entity() = default;

void Entity::setTag(std::string t) {
  if (t == tag_) return;
  const std::string old = std::exchange(tag_, std::move(t));
  // An entity the scene has not listed yet has sequence 0 and needs no notice.
  if (sceneSeq_) scene_.retagged(*this, old);
}

Entity* Entity::parent() const {
  Transform* p = transform_.parent();
  return p ? &p->entity() : nullptr;
}

std::vector<Entity*> Entity::children() const {
  std::vector<Entity*> out;
  out.reserve(transform_.childCount());
  for (Transform* t : transform_.children()) out.push_back(&t->entity());
  return out;
}

void Entity::setParent(Entity* parent, bool worldPositionStays) {
  transform_.setParent(parent ? &parent->transform_ : nullptr, worldPositionStays);
  // Read back from the transform, so the active state follows the link actually in place.
  Entity* p = this->parent();
  refreshActive(p ? p->activeInHierarchy_ : true);
}

// Takes the first child matching each part and does not backtrack to a later sibling of the same
// name. Empty parts are skipped, so "/a//b" equals "a/b", and an empty path returns this entity.
Entity* Entity::findChild(std::string_view path) const {
  const Entity* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Entity* next = nullptr;
    for (Transform* t : cur->transform_.children())
      if (t->entity().name_ == part) {
        next = &t->entity();
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Entity*>(cur);
}

void Entity::setActive(bool on) {
  if (on != activeSelf_) ++scene_.activeFlagChanges_;
  activeSelf_ = on;
  Entity* p = parent();
  refreshActive(p ? p->activeInHierarchy_ : true);
}

void Entity::refreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // An unchanged entity ends the descent: below a child switched off by itself, nothing depends on
  // the parent's state.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Set before the scene is told, so isActiveAndEnabled() already answers with the new state.
  for (auto& c : components_) c->entityActive_ = now;
  if (now)
    scene_.entityActivated(*this);
  else
    scene_.entityDeactivated(*this);
  for (Transform* t : transform_.children()) t->entity().refreshActive(now);
}

void Entity::attach(std::unique_ptr<Component> c) {
  c->entity_ = this;
  c->scene_ = &scene_;
  c->entityActive_ = activeInHierarchy_;
  // Taken before the move, which leaves c null.
  Component& ref = *c;
  components_.push_back(std::move(c));
  scene_.componentAttached(ref);
}

bool Entity::isDead(const Component& c) { return c.destroyed_; }

void Entity::sendMessage(std::string_view name, const std::any& arg) {
  // Index loop: a handler may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    // The component stays put if the list grows, since the vector holds pointers. Components added
    // meanwhile are reached too.
    Component& c = *components_[i];
    if (c.destroyed_) continue;
    if (auto* h = c.findHandler(name)) {
      auto fn = h->fn;  // the handler may replace itself
      fn(arg);
    }
  }
}

}  // namespace ab
