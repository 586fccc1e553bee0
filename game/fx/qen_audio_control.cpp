/*
 * Multiplies a source's authored loudness by the player's settings once, in awake, and scales
 * later levels by that rate.
 */
#include "game/fx/qen_audio_control.hpp"

#include "game/core/fpp.hpp"

using QenPSP::Fpp;

float QenAudioControl::SettingsRate(AudioType type) {
  float typeVolume = 1;  // Device sounds follow only the global volume
  switch (type) {
    case AudioType::Engine: typeVolume = Fpp::engineVolume(); break;
    case AudioType::Weapon: typeVolume = Fpp::weaponVolume(); break;
    case AudioType::Environment: typeVolume = Fpp::environmentVolume(); break;
    case AudioType::BGM: typeVolume = Fpp::bgmVolume(); break;
    case AudioType::Device: break;
  }
  return Fpp::globalVolume() * typeVolume;
}

void QenAudioControl::awake() {
  // A baseVolume of 0.5, a type setting of 0.8 and a global volume of 0.5 give 0.2.
  volumeRate = baseVolume * SettingsRate(type);
  volume(1);
}

// Silent before awake, while the rate is still 0.
void QenAudioControl::volume(float level) {
  if (ab::AudioSource* source = audioSource.get()) source->volume = volumeRate * level;
}
