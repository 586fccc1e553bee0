#pragma once
// Draws the interface through Dear ImGui into the game's window (SDL2 + OpenGL 3.3). Only the
// windowed game creates one; headless runs never do. The pointers are opaque so no SDL or GL type
// crosses this header: sdlWindow is an SDL_Window*, glContext an SDL_GLContext, sdlEvent an SDL_Event*.
//
// Per frame: processEvent() for each raw event (SdlEventPump's callback), newFrame() before the
// scene runs, render() after the GUI pass, on the bound default framebuffer.
#include <memory>
#include <string>
#include <string_view>

namespace ab {

class UiSystem;

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Loads the font (WenQuanYi Micro Hei, Latin and common Simplified Chinese) and the backends.
  // Installs the real text measurement into `ui`. False (with a log line) when something fails.
  bool init(void* sdlWindow, void* glContext, UiSystem& ui, const std::string& fontPath = {});
  void processEvent(const void* sdlEvent);
  void newFrame();
  // Draws ui's draw list of this frame.
  void render();
  void shutdown();
  bool ready() const;

  // What the last render() handed to the GPU.
  struct Stats {
    int vertices = 0;
    int indices = 0;
    int drawCalls = 0;
  };
  const Stats& stats() const;

  // Makes sure these characters are in the font atlas (rebuilt before the next frame if needed).
  void requireGlyphs(std::string_view utf8);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Where the interface font is looked for when no path is given.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

}  // namespace ab
