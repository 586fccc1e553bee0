/*
 * Drains SDL's event queue into Input and hands window-level news (quit, resize, focus) back in a
 * PumpResult. Each event goes to the raw callback first and then through one switch that converts
 * SDL's keys, buttons, axes and positions to Input's own. Open controllers sit in a single static
 * map, keyed by instance id, which the device events and closeGamepads() share. Pads are announced
 * only once enableGamepads() has started that part of SDL, and closeGamepads() has to run while
 * SDL is still up.
 */
#include "engine/input/sdl_event_pump.hpp"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "engine/core/log.hpp"

namespace ab {
namespace {

// Physical positions, so W/A/S/D stay put on any keyboard layout.
Key keyFromScancode(SDL_Scancode s) {
  // The three ranges need both SDL's scancodes and the Key enumerators to run without gaps:
  // scancode C is A + 2, so it becomes Key::A + 2. SDL places 0 after 9, which is why 0 is handled
  // in the switch.
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Alpha1) + (s - SDL_SCANCODE_1));
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
  switch (s) {
    case SDL_SCANCODE_0: return Key::Alpha0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_INSERT: return Key::Insert;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_MINUS: return Key::Minus;
    case SDL_SCANCODE_EQUALS: return Key::Equals;
    case SDL_SCANCODE_COMMA: return Key::Comma;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_SLASH: return Key::Slash;
    case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return Key::Quote;
    case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
    case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
    case SDL_SCANCODE_GRAVE: return Key::BackQuote;
    // The pump does not filter this value, so Input receives Key::None for keys with no mapping.
    default: return Key::None;
  }
}

// SDL counts left, middle, right as 1, 2, 3, while Input gets left 0, right 1, middle 2. Extra
// buttons give -1, which the pump drops.
int mouseButton(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Pads this pump opened, by SDL's joystick instance id (which is also the id Input sees).
std::map<SDL_JoystickID, SDL_GameController*>& openPads() {
  // Built on first use. The map owns the raw handles, so each one must be closed before its entry
  // is dropped.
  static std::map<SDL_JoystickID, SDL_GameController*> pads;
  return pads;
}

// The device index serves only to open the pad, because indices shift as devices come and go. From
// here on the pad is known by its instance id.
void openPad(Input& input, int deviceIndex) {
  SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
  if (!gc) {
    log::warn(std::string("input: cannot open game controller: ") + SDL_GetError());
    return;
  }
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
  auto [it, fresh] = openPads().emplace(id, gc);
  if (!fresh) {
    // SDL counts opens of the same controller, so this gives back just the extra reference and the
    // stored handle stays valid.
    SDL_GameControllerClose(gc);  // the same pad announced twice keeps one handle
    return;
  }
  // The name can be null, and building a std::string from null is undefined.
  const char* name = SDL_GameControllerName(gc);
  log::info(std::string("input: game controller connected: ") + (name ? name : "unnamed"));
  input.connectGamepad(id);
}

void closePad(Input& input, SDL_JoystickID id) {
  auto it = openPads().find(id);
  // A pad that failed to open, or was already closed, has no entry, and Input hears nothing about
  // it.
  if (it == openPads().end()) return;
  SDL_GameControllerClose(it->second);
  openPads().erase(it);
  log::info("input: game controller disconnected");
  input.disconnectGamepad(id);
}

// Sticks come as -32768..32767 with y down; Input wants -1..1 with y up, triggers 0..1.
float padAxisValue(uint8_t axis, int16_t raw) {
  // The negative side has one step more, so -32768 / 32767 falls just below -1 and is clamped. A
  // left stick pulled fully down reads 32767 and leaves here as -1.
  float v = std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
  if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
  return v;
}

}  // namespace

bool SdlEventPump::enableGamepads() {
  // SDL counts subsystem starts, so returning early keeps repeated calls from adding to that
  // count.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log::warn(std::string("input: no game controller support: ") + SDL_GetError());
    return false;
  }
  return true;  // pads already plugged in arrive as device-added events
}

// Unlike closePad(), this does not tell Input that the pads are gone. The emptied map makes a
// second call do nothing.
void SdlEventPump::closeGamepads() {
  for (auto& [id, gc] : openPads()) SDL_GameControllerClose(gc);
  openPads().clear();
}

PumpResult SdlEventPump::pump(Input& input, int width, int height, const RawEventFn& raw) {
  PumpResult result;
  // Read once, so a lock change made while the queue drains takes effect at the next pump.
  const bool relative = input.cursorLocked();
  if ((SDL_GetRelativeMouseMode() == SDL_TRUE) != relative) SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);

  // Mouse events come in window coordinates, which differ from drawable pixels on high-DPI screens.
  auto flip = [&](uint32_t windowId, float x, float y) {
    // The scale stays 1 when the window is unknown or reports no size, which also avoids dividing
    // by zero.
    float sx = 1, sy = 1;
    if (SDL_Window* win = SDL_GetWindowFromID(windowId)) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(win, &ww, &wh);
      if (ww > 0 && wh > 0) {
        // With an 800x600 window drawn at 1600x1200, the mouse at (100, 100) becomes (200, 1200 -
        // 200) = (200, 1000).
        sx = float(width) / float(ww);
        sy = float(height) / float(wh);
      }
    }
    return Vec2{x * sx, float(height) - y * sy};
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (raw) raw(&e);
    switch (e.type) {
      case SDL_QUIT:
        result.quit = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          result.resized = true;
          // The by-value parameters are overwritten too, so positions later in the same drain are
          // worked out from the new size.
          result.width = width = e.window.data1;
          result.height = height = e.window.data2;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          result.focusLost = true;
          // A key let go while another window has focus may send no key-up here, and would
          // otherwise stay held.
          input.releaseAll();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          result.focusGained = true;
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // For an added device `which` is a device index; for a removed one it is the instance id,
        // hence the different parameters of openPad() and closePad().
        openPad(input, e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        closePad(input, e.cdevice.which);
        break;
      case SDL_CONTROLLERAXISMOTION:
        // The bound keeps the cast inside the enum, whose order has to match SDL's axis numbering.
        if (e.caxis.axis < kGamepadAxisCount)
          input.setGamepadAxis(e.caxis.which, static_cast<GamepadAxis>(e.caxis.axis), padAxisValue(e.caxis.axis, e.caxis.value));
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.button < kGamepadButtonCount) {
          auto b = static_cast<GamepadButton>(e.cbutton.button);
          if (e.type == SDL_CONTROLLERBUTTONDOWN) input.pressGamepadButton(e.cbutton.which, b);
          else input.releaseGamepadButton(e.cbutton.which, b);
        }
        break;
      case SDL_KEYDOWN:
        // Auto-repeat is dropped so that holding a key counts as one press. Repeated characters
        // still arrive through SDL_TEXTINPUT.
        if (!e.key.repeat) input.pressKey(keyFromScancode(e.key.keysym.scancode));
        break;
      case SDL_KEYUP:
        input.releaseKey(keyFromScancode(e.key.keysym.scancode));
        break;
      case SDL_TEXTINPUT:
        input.typeText(e.text.text);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as touches
        // Relative motion gets its y negated but, unlike positions, is not scaled to drawable
        // pixels.
        if (relative) input.addMouseMotion({float(e.motion.xrel), -float(e.motion.yrel)});
        else input.moveMouse(flip(e.motion.windowID, float(e.motion.x), float(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // SDL also makes up a mouse click from a touch, and taking it would count the tap twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int b = mouseButton(e.button.button);
        if (b < 0) break;
        // Moving first makes the press or release happen at the event's own position. With the
        // cursor locked there is no meaningful position to report.
        if (!relative) input.moveMouse(flip(e.button.windowID, float(e.button.x), float(e.button.y)));
        if (e.type == SDL_MOUSEBUTTONDOWN) input.pressMouseButton(b);
        else input.releaseMouseButton(b);
        break;
      }
      case SDL_MOUSEWHEEL:
        input.scrollWheel(float(e.wheel.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger coordinates are 0..1 of the window, y down.
        Vec2 p{e.tfinger.x * float(width), (1 - e.tfinger.y) * float(height)};
        int id = static_cast<int>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) input.touchDown(id, p);
        else if (e.type == SDL_FINGERMOTION) input.touchMove(id, p);
        else input.touchUp(id);
        break;
      }
      default:
        break;
    }
  }
  return result;
}

}  // namespace ab
