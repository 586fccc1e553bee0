#pragma once
// A description of an entity tree that the scene builds fresh copies of.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/quat.hpp"

namespace ab {

class Component;
class Entity;

struct ComponentSpec {
  // Adds the component to its entity and fills its plain fields.
  std::function<Component*(Entity&)> create;
  // After the whole tree exists: resolves references relative to the copy's root.
  std::function<void(Component&, Entity& root)> link;
  // The authored values without an entity, for reading a template's figures without building a
  // copy (the hangar's price list); nullptr for components added in code.
  std::shared_ptr<const Component> prototype;
};

struct TemplateNode {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec3 position;
  Quat rotation;
  Vec3 scale{1, 1, 1};
  std::vector<ComponentSpec> components;
  std::vector<TemplateNode> children;

  TemplateNode& addChild(std::string childName) {
    children.push_back({});
    children.back().name = std::move(childName);
    return children.back();
  }
  // The authored prototype of the first component of type T on this node, or nullptr.
  template <class T> const T* prototype() const {
    for (const ComponentSpec& c : components)
      if (auto* t = dynamic_cast<const T*>(c.prototype.get())) return t;
    return nullptr;
  }
  // A descendant by a "/"-separated path of child names, or nullptr.
  const TemplateNode* findChild(std::string_view path) const;

  template <class T>
  TemplateNode& add(std::function<void(T&)> init = {}, std::function<void(T&, Entity& root)> link = {}) {
    ComponentSpec spec;
    spec.create = [init](Entity& e) -> Component* {
      T* c = e.template addComponent<T>();
      if (init) init(*c);
      return c;
    };
    if (link) spec.link = [link](Component& c, Entity& root) { link(static_cast<T&>(c), root); };
    components.push_back(std::move(spec));
    return *this;
  }
};

struct Template {
  std::string id;
  TemplateNode root;
};

}  // namespace ab
