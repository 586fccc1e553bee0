#include "engine/app/content_registration.hpp"

#include "engine/app/scenario_probe.hpp"
#include "engine/content/registry.hpp"

// A module's registration function is called once its module is built and declares one.
#if defined(AFTERBURN_HAS_PHYSICS) && __has_include("engine/physics/physics_content.hpp")
#include "engine/physics/physics_content.hpp"
#define AB_REGISTER_PHYSICS 1
#endif
#if defined(AFTERBURN_HAS_RENDER) && __has_include("engine/render/render_content.hpp")
#include "engine/render/render_content.hpp"
#define AB_REGISTER_RENDER 1
#endif
#if defined(AFTERBURN_HAS_AUDIO) && __has_include("engine/audio/audio_content.hpp")
#include "engine/audio/audio_content.hpp"
#define AB_REGISTER_AUDIO 1
#endif
#if defined(AFTERBURN_HAS_UI) && __has_include("engine/ui/ui_content.hpp")
#include "engine/ui/ui_content.hpp"
#define AB_REGISTER_UI 1
#endif
#if defined(AFTERBURN_HAS_INPUT) && __has_include("engine/input/input_content.hpp")
#include "engine/input/input_content.hpp"
#define AB_REGISTER_INPUT 1
#endif

namespace ab {

void registerEngineContent(ContentRegistry& r) {
#ifdef AB_REGISTER_PHYSICS
  registerPhysicsContent(r);
#endif
#ifdef AB_REGISTER_RENDER
  registerRenderContent(r);
#endif
#ifdef AB_REGISTER_AUDIO
  registerAudioContent(r);
#endif
#ifdef AB_REGISTER_UI
  registerUiContent(r);
#endif
#ifdef AB_REGISTER_INPUT
  registerInputContent(r);
#endif
  registerScenarioProbe(r);
}

}  // namespace ab
