#pragma once
// Scales one sound source by the player's volume settings. The rate is fixed when the component
// is created: a settings change reaches only sources created afterwards (the settings screen
// reloads the hangar).
#include <cstdint>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"

class QenAudioControl : public ab::Component {
 public:
  enum class AudioType : int32_t { Engine = 0, Weapon = 1, Environment = 2, Device = 3, BGM = 4 };

  ab::Ref<ab::AudioSource> audioSource;
  AudioType type = AudioType::Engine;  // which volume setting applies
  float baseVolume = 1;  // authored loudness of this source, 0..1
  float volumeRate = 0;  // baseVolume x the applicable settings, fixed at creation

  // A 0..1 level; the source plays at volumeRate times it.
  void volume(float level);

  // The stored volume setting of `type` (1 for Device), times the global volume.
  static float SettingsRate(AudioType type);

 protected:
  void awake() override;
};
