#pragma once
// The authored fields of the sound components.
namespace ab {

class ContentRegistry;

// Components "AudioSource" (its clip by name, from the ClipLibrary service) and "AudioListener".
void registerAudioContent(ContentRegistry& r);

}  // namespace ab
