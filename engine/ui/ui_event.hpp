#pragma once
// A widget's named event: the widget calls every binding's handler by name on the target
// entity's components (Entity::sendMessage, so a component registers it with on(name, fn)),
// with the binding's fixed string argument, or with the widget's own value when sendValue is
// set (a slider's float, a dropdown's int, a toggle's bool, an input's string, a button's empty
// string, or a PointerEvent). Code can also listen directly.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/object.hpp"

namespace ab {

struct EventBinding {
  Ref<Entity> target;    // a destroyed target is skipped
  std::string handler;   // e.g. "Button"
  std::string argument;  // e.g. "Fire"
  bool sendValue = false;
};

class UiEvent {
 public:
  using Listener = std::function<void(const std::any&)>;

  std::vector<EventBinding> bindings;

  // With an argument, that string is sent; without, the widget's value.
  void bind(Entity* target, std::string handler, std::optional<std::string> argument = {});
  void listen(Listener fn) { listeners_.push_back(std::move(fn)); }
  void clearListeners() { listeners_.clear(); }
  bool empty() const { return bindings.empty() && listeners_.empty(); }
  void invoke(const std::any& value = {}) const;

 private:
  std::vector<Listener> listeners_;
};

}  // namespace ab
