#pragma once
// Whether anything draws this engine's frames. Headless nothing does, so updates that only feed
// pictures or sound (detail switching, particles, trails, engine sound levels) can be left out;
// anything the simulation reads keeps running either way.
#include "engine/core/engine.hpp"
#include "engine/render/render_settings.hpp"

inline bool framesDrawn(const ab::Engine& engine) {
  const auto* settings = engine.service<ab::RenderSettings>();
  return settings && settings->framesDrawn();
}
