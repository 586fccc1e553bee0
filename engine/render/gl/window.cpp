/*
 * Opens an SDL window with an OpenGL 3.3 core context and passes size, vsync, fullscreen and swap
 * calls on to SDL. open() works in a fixed order: video subsystem, driver check, GL attributes,
 * window, context. Impl owns whatever has been made so far, so an early return from open() unwinds
 * it through the destructor. The GL calls act on the context current on the calling thread, which
 * open() makes this window's. A frame is drawn, read with readPixels() if wanted, then shown with
 * swap().
 */
#include "engine/render/gl/window.hpp"

#include <SDL.h>
#include <cstdlib>
#include <epoxy/gl.h>

#include "engine/core/log.hpp"

namespace ab {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // Either handle is still null when open() gives up halfway. The context goes before the window
  // it was made for. An Impl is created only after SDL_InitSubSystem succeeded, so the quit here
  // has its matching init.
  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string* error) {
  auto fail = [&](std::string why) -> std::unique_ptr<Window> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  // Straight to the display the environment names, so that SDL neither probes others (and prints
  // about them) nor falls back to drawing nowhere.
  if (!std::getenv("SDL_VIDEODRIVER")) {
    // With both variables set, as under XWayland, x11 wins.
    if (std::getenv("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    else if (std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("cannot reach the display: ") + SDL_GetError());
  std::unique_ptr<Window> w(new Window);
  w->impl_ = std::make_unique<Impl>();
  // With the display unreachable SDL falls back to drivers that draw nowhere; only a driver
  // asked for by name may do that.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  if (!std::getenv("SDL_VIDEODRIVER") && (name == "offscreen" || name == "dummy" || name == "evdev"))
    return fail("cannot reach the display (SDL fell back to '" + name + "')");
  // SDL reads these when it creates the window and context; set later, they would have no effect
  // on this one.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // With high DPI allowed the drawable can hold more pixels than the window's size says, so
  // drawableWidth() and drawableHeight() ask SDL.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->impl_->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                      o.height, flags);
  if (!w->impl_->window) return fail(std::string("cannot open a window: ") + SDL_GetError());
  w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
  if (!w->impl_->context) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(w->impl_->window, w->impl_->context);
  w->fullscreen_ = o.fullscreen;
  // glGetString needs the current context made just above.
  log::info(std::string("render: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", OpenGL " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return w;
}

Window::~Window() = default;

void* Window::sdlWindow() const { return impl_->window; }
void* Window::glContext() const { return impl_->context; }

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return h;
}

bool Window::setVSync(int count) { return SDL_GL_SetSwapInterval(count) == 0; }

int Window::vSync() const {
  const int interval = SDL_GL_GetSwapInterval();
  return interval < 0 ? -interval : interval;  // -1 is adaptive sync: still paced by the display
}

bool Window::hidden() const {
  return (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

void Window::setFullscreen(bool on) {
  if (on == fullscreen_) return;
  // The flag changes only on success, so a refused switch can be tried again.
  if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void Window::setSize(int width, int height) { SDL_SetWindowSize(impl_->window, width, height); }

void Window::swap() { SDL_GL_SwapWindow(impl_->window); }

Image Window::readPixels() const {
  Image img;
  img.width = drawableWidth();
  img.height = drawableHeight();
  img.rgba.resize(size_t(img.width) * size_t(img.height) * 4);
  // Rows must be packed without padding to fit the buffer: an alignment of 8 would pad rows of odd
  // width. The setting stays in the context afterwards.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Call before swap(), which leaves the back buffer undefined, and with the default framebuffer
  // bound for reading.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  // GL returns the bottom row first; Image keeps the top row first.
  img.flipVertically();
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;  // the window has no use for alpha
  return img;
}

}  // namespace ab
