#pragma once
// Tests that look at pictures or sound say that something draws the frames, as the window does;
// headless the look-only updates are left out.
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/render/render_settings.hpp"

inline void drawFrames(ab::Engine& engine) {
  if (!engine.service<ab::RenderSettings>()) engine.setService(std::make_shared<ab::RenderSettings>());
  engine.service<ab::RenderSettings>()->setFramesDrawn(true);
}
