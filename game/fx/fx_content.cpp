/*
 * Ties the names used in authored content to the enum values and members of the sound and effect
 * components. One call registers them all, and aircraft models through their own function.
 */
#include "game/fx/fx_content.hpp"

#include "engine/content/registry.hpp"
#include "game/fx/aircraft_model.hpp"
#include "game/fx/cloud_tuning_panel.hpp"
#include "game/fx/lazy_clouds.hpp"
#include "game/fx/panel_key.hpp"
#include "game/fx/qen_audio_control.hpp"
#include "game/fx/qen_gfx_manager.hpp"

void registerFxContent(ab::ContentRegistry& r) {
  using A = QenAudioControl::AudioType;
  // Content writes these strings, not the numbers, so the enumerators can be reordered without
  // touching it.
  r.enumeration<A>("QenAudioControl.AudioType", {{"Engine", A::Engine}, {"Weapon", A::Weapon},
                                                 {"Environment", A::Environment}, {"Device", A::Device},
                                                 {"BGM", A::BGM}});
  // The string is the name content uses and the pointer is where the value lands; renaming a
  // string breaks content that still has the old one.
  r.component<QenAudioControl>("QenAudioControl")
      .field("audioSource", &QenAudioControl::audioSource)
      .field("type", &QenAudioControl::type)
      .field("baseVolume", &QenAudioControl::baseVolume);
  r.component<QenGfxManager>("QenGfxManager")
      .field("aciveConditionGfxLevel", &QenGfxManager::aciveConditionGfxLevel)
      .field("activeObject", &QenGfxManager::activeObject);
  // main::start() overwrites ls and mainLight, so authored values for those two do not last. The
  // layout fields are read again on each GUI pass.
  r.component<main>("main")
      .field("ls", &main::ls)
      .field("mainLight", &main::mainLight)
      .field("rotation", &main::rotation)
      .field("labelTopLeft", &main::labelTopLeft)
      .field("sliderLeft", &main::sliderLeft)
      .field("rowStep", &main::rowStep)
      .field("labelWidth", &main::labelWidth)
      .field("sliderWidth", &main::sliderWidth)
      .field("rowHeight", &main::rowHeight)
      .field("fontSize", &main::fontSize);
  r.component<PanelKey>("PanelKey").field("key", &PanelKey::key).field("panel", &PanelKey::panel);
  // These are starting values: the panel's sliders write the same members at run time, except
  // LS_CloudColor, which has no row.
  r.component<LazyClouds>("LazyClouds")
      .field("LS_CloudTimeScale", &LazyClouds::LS_CloudTimeScale)
      .field("LS_CloudScale", &LazyClouds::LS_CloudScale)
      .field("LS_CloudScattering", &LazyClouds::LS_CloudScattering)
      .field("LS_CloudIntensity", &LazyClouds::LS_CloudIntensity)
      .field("LS_CloudSharpness", &LazyClouds::LS_CloudSharpness)
      .field("LS_CloudThickness", &LazyClouds::LS_CloudThickness)
      .field("LS_ShadowScale", &LazyClouds::LS_ShadowScale)
      .field("LS_DistScale", &LazyClouds::LS_DistScale)
      .field("LS_CloudColor", &LazyClouds::LS_CloudColor);
  registerAircraftModelContent(r);
}
