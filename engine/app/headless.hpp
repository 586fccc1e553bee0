#pragma once
// The engine services every run needs. The headless form keeps all state without a window,
// GPU or sound device, so the game runs unchanged in afterburn-sim and in tests.
namespace ab {

class Engine;

// RenderSettings (1280×720), Input, UiSystem and the silent Audio, plus frame hooks that start
// each frame's input (injected events become this frame's edges) and interface, as the window does.
void installHeadlessServices(Engine& engine);
// The services alone, with a real sound device when one opens (the windowed game brings its own hooks).
void installServices(Engine& engine, bool soundDevice);

}  // namespace ab
