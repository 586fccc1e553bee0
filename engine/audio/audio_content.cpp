/*
 * Ties the field names used in content to the AudioSource members they fill, and registers
 * AudioListener without fields.
 */
#include "engine/audio/audio_content.hpp"

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/registry.hpp"

namespace ab {

void registerAudioContent(ContentRegistry& r) {
  r.component<AudioSource>("AudioSource")
      .allowMany()
      .field("clip", &AudioSource::clipName)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::mute)
      .field("spatial", &AudioSource::spatial)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance);
  r.component<AudioListener>("AudioListener");
}

}  // namespace ab
