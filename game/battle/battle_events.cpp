/*
 * Names the event kinds and carries events from the battle's components to the listeners. A
 * publisher first asks of() for the scene's events; null means nobody listens.
 */
#include "game/battle/battle_events.hpp"

#include "engine/core/scene.hpp"

namespace battle {

const char* eventKindName(EventKind kind) {
  switch (kind) {
    case EventKind::Spawn: return "spawn";
    case EventKind::Launch: return "launch";
    case EventKind::Hit: return "hit";
    case EventKind::Kill: return "kill";
    case EventKind::Death: return "death";
    case EventKind::MissileEnd: return "missile_end";
  }
  return "?";
}

void BattleEvents::publish(BattleEvent event) const {
  // Replaces a time set by the caller. Listeners then run at once, in the order they were added.
  event.time = scene_.time().time;
  for (const Listener& fn : listeners_) fn(event);
}

const BattleEvents* BattleEvents::of(ab::Scene& scene) {
  const BattleEvents* events = scene.findSystem<BattleEvents>();
  return events && events->listened() ? events : nullptr;
}

}  // namespace battle
