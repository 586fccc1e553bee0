/*
 * Forwards the authored name at start-up, or does nothing when it is empty.
 */
#include "game/ground/start_call.hpp"

#include "engine/core/entity.hpp"

void StartCall::start() {
  if (!call.empty()) entity().sendMessage(call);
}
