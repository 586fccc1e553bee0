#include "game/fx/fx_content.hpp"

#include "engine/content/registry.hpp"
#include "game/fx/aircraft_model.hpp"
#include "game/fx/qen_audio_control.hpp"

void registerFxContent(ab::ContentRegistry& r) {
  using A = QenAudioControl::AudioType;
  r.enumeration<A>("QenAudioControl.AudioType", {{"Engine", A::Engine}, {"Weapon", A::Weapon},
                                                 {"Environment", A::Environment}, {"Device", A::Device},
                                                 {"BGM", A::BGM}});
  r.component<QenAudioControl>("QenAudioControl")
      .field("audioSource", &QenAudioControl::audioSource)
      .field("type", &QenAudioControl::type)
      .field("baseVolume", &QenAudioControl::baseVolume);
  registerAircraftModelContent(r);
}
