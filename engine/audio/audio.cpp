/*
 * Picks the sound backend and holds the master volume shared by both forms.
 */
#include "engine/audio/audio.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/audio/audio_backends.hpp"
#include "engine/core/log.hpp"

namespace ab {

std::shared_ptr<Audio> Audio::create() {
  const char* off = std::getenv("AFTERBURN_NO_AUDIO");
  // Unset, empty or exactly "0" leaves sound on; other values, even "false", turn it off.
  if (off && *off && std::strcmp(off, "0") != 0) {
    log::info("audio: AFTERBURN_NO_AUDIO is set, sound is off");
    return createNull();
  }
  if (auto al = detail::openOpenAlAudio()) return al;
  log::info("audio: no sound device, sound is off");
  return createNull();
}

std::shared_ptr<Audio> Audio::createNull() { return detail::makeNullAudio(); }

void Audio::setMasterVolume(float v) {
  // Stored before the hook runs, so an override reads the new value.
  masterVolume_ = std::clamp(v, 0.0f, 1.0f);
  masterVolumeChanged();
}

}  // namespace ab
