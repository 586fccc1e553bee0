/*
 * Builds template copies on demand and remembers them by template pointer; a copy or holder whose
 * reference has emptied is built again on the next request.
 */
#include "game/combat/template_prototypes.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"

ab::Entity* TemplatePrototypes::prototype(const ab::Template* t) {
  if (!t) return nullptr;
  if (auto it = copies_.find(t); it != copies_.end())
    if (ab::Entity* e = it->second.get()) return e;
  ab::Entity* holder = holder_.get();
  if (!holder) {
    holder = scene_.createEntity("TemplatePrototypes");
    // Must precede the first instantiate, so copies are born under an inactive parent.
    holder->setActive(false);
    holder_ = holder;
  }
  ab::Entity* copy = scene_.instantiate(*t, holder);
  copies_[t] = copy;
  return copy;
}
