/*
 * Stores an event's bindings and delivers a value to them in order, then to the listeners.
 */
#include "engine/ui/ui_event.hpp"

namespace ab {

void UiEvent::bind(Entity* target, std::string handler, std::optional<std::string> argument) {
  // An explicit empty string still counts as an argument and is sent as such.
  const bool sendValue = !argument;
  bindings.push_back({Ref<Entity>(target), std::move(handler), argument.value_or(std::string{}), sendValue});
}

void UiEvent::invoke(const std::any& value) const {
  // Copies: a handler may rebind this very event.
  const auto bound = bindings;
  const auto listeners = listeners_;
  for (const EventBinding& b : bound) {
    Entity* target = b.target.get();
    // Tested per binding, as an earlier handler may destroy a later target.
    if (!target || target->destroying()) continue;
    target->sendMessage(b.handler, b.sendValue ? value : std::any(b.argument));
  }
  for (const Listener& fn : listeners) fn(value);
}

}  // namespace ab
