/*
 * Runs the physics, render, audio and UI registration functions and then the scenario probe's on
 * one registry, so content loaded against it can use their fields.
 */
#include "engine/app/content_registration.hpp"

#include "engine/app/scenario_probe.hpp"
#include "engine/content/registry.hpp"

#include "engine/audio/audio_content.hpp"
#include "engine/physics/physics_content.hpp"
#include "engine/render/render_content.hpp"
#include "engine/ui/ui_content.hpp"

namespace ab {

void registerEngineContent(ContentRegistry& r) {
  registerPhysicsContent(r);
  registerRenderContent(r);
  registerAudioContent(r);
  registerUiContent(r);
  registerScenarioProbe(r);
}

}  // namespace ab
