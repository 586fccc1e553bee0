#pragma once
// One inactive copy of each weapon template a scene asks about, so the template's components can
// be read and asked (a missile's mass, seeker kind, seeker test) without launching anything. The
// copies live under one inactive holder entity: they never wake, start or step.
#include <unordered_map>

#include "engine/core/entity.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene_system.hpp"

namespace ab {
class Entity;
class Scene;
struct Template;
}  // namespace ab

class TemplatePrototypes : public ab::SceneSystem {
 public:
  explicit TemplatePrototypes(ab::Scene& scene) : scene_(scene) {}

  // The copy of `t`, built on first use; nullptr for no template.
  ab::Entity* prototype(const ab::Template* t);
  template <class T> T* component(const ab::Template* t) {
    ab::Entity* e = prototype(t);
    return e ? e->template getComponent<T>() : nullptr;
  }

 private:
  ab::Scene& scene_;
  ab::Ref<ab::Entity> holder_;
  std::unordered_map<const ab::Template*, ab::Ref<ab::Entity>> copies_;
};
