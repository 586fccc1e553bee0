#pragma once
// A named node of the scene: tag, physics layer, active flag, transform, children, components.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"

namespace ab {

class Component;
class Scene;

inline constexpr int kLayerCount = 32;
inline constexpr std::string_view kUntagged = "Untagged";

// Cache-line aligned with the transform first, so its hot part sits in the line after the object
// header and the active flags and scene in the next: a battle walks tens of thousands of these a step.
class alignas(64) Entity : public Object {
 public:
  Entity(Scene& scene, std::string name);
  ~Entity() override;

  Scene& scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t);
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer >= 0 && layer < kLayerCount ? layer : 0; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);
  // Marked for destruction at the end of this frame (or after its delay).
  bool destroying() const { return destroying_; }

  Entity* parent() const;
  std::vector<Entity*> children() const;
  void setParent(Entity* parent, bool worldPositionStays = true);
  // Finds a descendant by a "/"-separated path of child names.
  Entity* findChild(std::string_view path) const;

  template <class T, class... Args> T* addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T> T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !isDead(*c)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !isDead(*c)) out.push_back(t);
    return out;
  }
  template <class T> T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* ch : transform_.children())
      if (T* t = ch->entity().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* ch : transform_.children()) ch->entity().getComponentsInChildren<T>(out, includeInactive);
  }
  template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    getComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T> T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->entity().getComponent<T>()) return c;
    return nullptr;
  }

  // Delivers a named message to every component that handles it; nobody handling it is fine.
  void sendMessage(std::string_view name, const std::any& arg = {});

 private:
  friend class Scene;
  void attach(std::unique_ptr<Component> c);
  static bool isDead(const Component& c);
  void refreshActive(bool parentActive);

  Transform transform_;
  Scene& scene_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  std::string name_;
  std::string tag_{kUntagged};
  uint64_t sceneSeq_ = 0;  // creation order in its scene; 0 until the scene lists it
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace ab
