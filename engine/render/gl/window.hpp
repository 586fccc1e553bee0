#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context. SDL stays inside the .cpp; the raw
// handles are handed out as opaque pointers for the interface renderer and the event pump.
#include <memory>
#include <string>

#include "engine/render/image.hpp"

namespace ab {

struct WindowOptions {
  std::string title = "Afterburn";
  int width = 1280;   // px
  int height = 720;   // px
  bool resizable = true;
  bool fullscreen = false;
};

class Window {
 public:
  // Null (with the reason in `error`) when there is no display or no GL 3.3 context.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void* sdlWindow() const;  // SDL_Window*
  void* glContext() const;  // SDL_GLContext
  int drawableWidth() const;
  int drawableHeight() const;

  // 0 off, 1 every vertical blank, n every n-th; false when the driver refuses.
  bool setVSync(int count);
  // The swap interval in effect (what the driver kept when it refused a change); 0 off.
  int vSync() const;
  // Minimised or hidden: nobody sees what is drawn.
  bool hidden() const;
  void setFullscreen(bool on);
  // A new client size in px, as a player dragging the window's edge asks for.
  void setSize(int width, int height);
  bool fullscreen() const { return fullscreen_; }
  void swap();
  // The back buffer as drawn so far this frame, rows from the top.
  Image readPixels() const;

 private:
  Window() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool fullscreen_ = false;
};

}  // namespace ab
