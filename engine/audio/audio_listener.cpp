/*
 * Hands its transform's position, forward and up to the Audio service every late update; without
 * that service it does nothing.
 */
#include "engine/audio/audio_listener.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"

namespace ab {

void AudioListener::lateUpdate() {
  if (Audio* a = engine().service<Audio>()) {
    const Transform& t = transform();
    a->setListener(t.position(), t.forward(), t.up());
  }
}

}  // namespace ab
