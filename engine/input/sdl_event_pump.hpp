#pragma once
// Reads the window's event queue into Input. SDL stays inside engine/input: the raw event goes
// to the callback as an opaque pointer (for the interface renderer) and is valid only during it.
#include <functional>

#include "engine/input/input.hpp"

namespace ab {

struct PumpResult {
  bool quit = false;
  bool resized = false;
  int width = 0, height = 0;  // px, valid when resized
  bool focusLost = false;
  bool focusGained = false;
};

class SdlEventPump {
 public:
  using RawEventFn = std::function<void(const void* sdlEvent)>;
  // windowHeight flips SDL's top-left y into the bottom-left convention of Input.
  // Applies the cursor lock state to SDL's relative mouse mode.
  static PumpResult pump(Input& input, int windowWidth, int windowHeight, const RawEventFn& raw = {});
  // Starts SDL's game controller support, so pads plugged in now or later reach Input as they come
  // and go. False (with SDL's reason logged) when the platform has none; the game then runs without.
  static bool enableGamepads();
  // Closes every pad this pump opened (before SDL shuts down).
  static void closeGamepads();
};

}  // namespace ab
