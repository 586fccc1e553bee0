/*
 * Ties a component to its entity and scene and runs its calls by name. on() fills a handler table,
 * and schedule() passes the scene a handler's index in it. cancel() leaves the scene's queue alone
 * and raises the handler's epoch instead. Changes to the enabled and paused flags are reported to
 * the scene.
 */
#include "engine/core/component.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"

namespace ab {

Transform& Component::transform() const { return entity_->transform(); }
Scene& Component::scene() const { return *scene_; }
Engine& Component::engine() const { return scene_->engine(); }
const Time& Component::time() const { return scene_->engine().time(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (entity_) entity_->scene().enableChanged(*this);
}

void Component::resumeUpdate() {
  if (!(pausedHooks_ & kNoUpdate)) return;
  pausedHooks_ &= uint8_t(~kNoUpdate);
  // Before start, or while onEnable is not in force, clearing the bit is all that happens here.
  if (scene_ && started_ && enabledCalled_ && !destroyed_) scene_->join(*this);
}

void Component::on(std::string name, std::function<void()> fn) {
  on(std::move(name), Handler([fn = std::move(fn)](const std::any&) { fn(); }));
}

void Component::on(std::string name, Handler fn) {
  if (NamedHandler* h = findHandler(name)) {
    // Only the function changes: slot, pending count and epoch stay as queued calls recorded them.
    h->fn = std::move(fn);
    return;
  }
  handlers_.push_back({std::move(name), std::move(fn), 0, 0});
}

bool Component::handles(std::string_view name) const { return findHandler(name) != nullptr; }

Component::NamedHandler* Component::findHandler(std::string_view name) {
  for (auto& h : handlers_)
    if (h.name == name) return &h;
  return nullptr;
}

const Component::NamedHandler* Component::findHandler(std::string_view name) const {
  for (auto& h : handlers_)
    if (h.name == name) return &h;
  return nullptr;
}

void Component::schedule(std::string_view name, float delay) {
  NamedHandler* h = findHandler(name);
  if (!h) {
    log::warn("schedule: '" + entity_->name() + "' has no call named '" + std::string(name) + "'");
    return;
  }
  // An index survives on() growing the vector; a pointer might not.
  entity_->scene().scheduleCall(*this, size_t(h - handlers_.data()), delay);
}

void Component::cancel(std::string_view name) {
  if (NamedHandler* h = findHandler(name)) {
    ++h->epoch;
    // Zeroed at once, so isScheduled() turns false although queue entries may remain.
    h->pending = 0;
  }
}

void Component::cancelAll() {
  for (auto& h : handlers_) {
    ++h.epoch;
    h.pending = 0;
  }
}

bool Component::isScheduled(std::string_view name) const {
  const NamedHandler* h = findHandler(name);
  return h && h->pending > 0;
}

}  // namespace ab
