/*
 * Turns a queue of device events into the state that the getters read. The public event calls
 * append to queue_; newFrame clears the edges and deltas of the previous frame, then passes each
 * queued event in order to apply, which hands the gamepad kinds to applyPad. Held states carry
 * over from frame to frame, while down and up edges last for one. The edge of a press or release
 * is set only when the held state really changes, so the held flag must be tested before it is
 * written.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <cmath>

namespace ab {
namespace {

// Gives -1 for Key::None and for values outside the enum. The event calls drop such keys before
// queueing, which matters because apply indexes the key arrays without a check of its own.
int keyIndex(Key k) {
  int i = static_cast<int>(k);
  return i > 0 && i < kKeyCount ? i : -1;
}
bool validButton(int b) { return b >= 0 && b < kMouseButtonCount; }

}  // namespace

Input::Input() = default;

// Clearing has to come before applying, or the new edges would be wiped along with the old ones.
// Held keys, the mouse position and pad axes are left alone, as they last until an event changes
// them.
void Input::newFrame() {
  std::fill(std::begin(keyDown_), std::end(keyDown_), 0);
  std::fill(std::begin(keyUp_), std::end(keyUp_), 0);
  std::fill(std::begin(buttonDown_), std::end(buttonDown_), false);
  std::fill(std::begin(buttonUp_), std::end(buttonUp_), false);
  mouseDelta_ = {};
  wheel_ = 0;
  textTyped_.clear();
  focusLost_ = focusGained_ = false;
  for (Pad& p : pads_) {
    std::fill(std::begin(p.down), std::end(p.down), false);
    std::fill(std::begin(p.up), std::end(p.up), false);
  }
  // Touches that ended last frame leave; the rest start the frame stationary.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // The swap leaves queue_ empty, so each event is applied once.
  std::vector<Event> events;
  events.swap(queue_);
  for (const Event& e : events) apply(e);
}

void Input::apply(const Event& e) {
  using K = Event::Kind;
  // Skips touches that have finished, so a finger that lifts and lands again within one frame gets
  // a second entry beside the ended one.
  auto findTouch = [this](int id) -> Touch* {
    for (Touch& t : touches_)
      if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
  };
  switch (e.kind) {
    case K::KeyDown:
      if (!keyHeld_[e.code]) keyDown_[e.code] = 1;  // auto-repeat is not a new press
      keyHeld_[e.code] = 1;
      break;
    case K::KeyUp:
      if (keyHeld_[e.code]) keyUp_[e.code] = 1;
      keyHeld_[e.code] = 0;
      break;
    case K::MouseMove:
      // Several moves in one frame add up to the whole path: from x = 100 to 110 and then to 105
      // gives 10 - 5 = 5.
      mouseDelta_ += e.v - mousePosition_;
      mousePosition_ = e.v;
      break;
    case K::MouseMotion:
      mouseDelta_ += e.v;
      break;
    case K::ButtonDown:
      if (!buttonHeld_[e.code]) buttonDown_[e.code] = true;
      buttonHeld_[e.code] = true;
      break;
    case K::ButtonUp:
      if (buttonHeld_[e.code]) buttonUp_[e.code] = true;
      buttonHeld_[e.code] = false;
      break;
    case K::Wheel:
      wheel_ += e.v.x;
      break;
    case K::TouchDown:
      // A second down for a finger that is still touching counts as movement and keeps its phase,
      // so no duplicate entry appears.
      if (Touch* t = findTouch(e.code)) {
        t->deltaPosition += e.v - t->position;
        t->position = e.v;
      } else {
        touches_.push_back({e.code, e.v, {}, TouchPhase::Began});
      }
      break;
    case K::TouchMove:
      if (Touch* t = findTouch(e.code)) {
        t->deltaPosition += e.v - t->position;
        t->position = e.v;
        // A touch that began this frame stays Began even if it moves; the motion still shows in
        // deltaPosition.
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
      }
      break;
    case K::TouchUp:
      if (Touch* t = findTouch(e.code)) t->phase = TouchPhase::Ended;
      break;
    case K::Text:
      textTyped_ += e.text;
      break;
    // Only what is held gets an up edge, as with single releases. Touches become Canceled and
    // leave in the next newFrame; pads stay connected and keep their axis values.
    case K::ReleaseAll:
      for (int i = 0; i < kKeyCount; ++i)
        if (keyHeld_[i]) {
          keyUp_[i] = 1;
          keyHeld_[i] = 0;
        }
      for (int b = 0; b < kMouseButtonCount; ++b)
        if (buttonHeld_[b]) {
          buttonUp_[b] = true;
          buttonHeld_[b] = false;
        }
      for (Touch& t : touches_) t.phase = TouchPhase::Canceled;
      for (Pad& p : pads_)
        for (int b = 0; b < kGamepadButtonCount; ++b)
          if (p.held[b]) {
            p.up[b] = true;
            p.held[b] = false;
          }
      break;
    case K::Focus:
      // An edge needs a real change. focused_ starts as true, so a first event that reports focus
      // sets no edge. Losing and regaining focus between two newFrame calls sets both flags.
      if (focused_ != (e.code != 0)) (e.code ? focusGained_ : focusLost_) = true;
      focused_ = e.code != 0;
      break;
    default:
      applyPad(e);
      break;
  }
}

Input::Pad* Input::findPad(int id) {
  for (Pad& p : pads_)
    if (p.connected && p.id == id) return &p;
  return nullptr;
}

// For pad events code holds the pad id, v.x the axis or button index and v.y the axis value.
// Connecting is handled first because it is the one kind that needs no existing pad; the others
// are ignored for an unknown id.
void Input::applyPad(const Event& e) {
  using K = Event::Kind;
  if (e.kind == K::PadConnect) {
    // Connecting an id twice changes nothing, so buttons already held on that pad survive.
    if (findPad(e.code)) return;
    for (Pad& p : pads_)
      if (!p.connected) {
        // Starting from a fresh Pad removes whatever the slot's previous owner left behind. With
        // all slots taken the loop finds none and the event is dropped.
        p = Pad{};
        p.id = e.code;
        p.connected = true;
        return;
      }
    return;
  }
  Pad* p = findPad(e.code);
  if (!p) return;
  const int slot = static_cast<int>(e.v.x);
  switch (e.kind) {
    case K::PadDisconnect:
      // The up edges are taken from held, so this loop must run before held is cleared below.
      for (int b = 0; b < kGamepadButtonCount; ++b)
        if (p->held[b]) p->up[b] = true;
      // The edges of this frame stay readable through the merged view; the pad is gone next frame.
      p->connected = false;
      std::fill(std::begin(p->held), std::end(p->held), false);
      std::fill(std::begin(p->axis), std::end(p->axis), 0.0f);
      break;
    case K::PadAxis:
      // The index is range-checked here because the gamepad event calls queue it unchecked.
      if (slot >= 0 && slot < kGamepadAxisCount) p->axis[slot] = e.v.y;
      break;
    case K::PadButtonDown:
      if (slot >= 0 && slot < kGamepadButtonCount) {
        if (!p->held[slot]) p->down[slot] = true;
        p->held[slot] = true;
      }
      break;
    case K::PadButtonUp:
      if (slot >= 0 && slot < kGamepadButtonCount) {
        if (p->held[slot]) p->up[slot] = true;
        p->held[slot] = false;
      }
      break;
    default:
      break;
  }
}

int Input::gamepadCount() const {
  return static_cast<int>(std::count_if(std::begin(pads_), std::end(pads_), [](const Pad& p) { return p.connected; }));
}

float Input::getGamepadAxis(GamepadAxis axis) const {
  const int a = static_cast<int>(axis);
  if (a < 0 || a >= kGamepadAxisCount) return 0;
  float best = 0;
  // Compares magnitudes but keeps the sign: -0.8 on one pad beats 0.5 on another and is returned
  // as -0.8. On a tie the earlier slot wins.
  for (const Pad& p : pads_)
    if (p.connected && std::abs(p.axis[a]) > std::abs(best)) best = p.axis[a];
  return best;
}

bool Input::getGamepadButton(GamepadButton b) const {
  const int i = static_cast<int>(b);
  return i >= 0 && i < kGamepadButtonCount &&
         std::any_of(std::begin(pads_), std::end(pads_), [i](const Pad& p) { return p.connected && p.held[i]; });
}
bool Input::getGamepadButtonDown(GamepadButton b) const {
  const int i = static_cast<int>(b);
  // Unlike the held query, the edge queries do not ask for a connected pad, so the releases made
  // by a disconnect can still be read in that frame.
  return i >= 0 && i < kGamepadButtonCount &&
         std::any_of(std::begin(pads_), std::end(pads_), [i](const Pad& p) { return p.down[i]; });
}
bool Input::getGamepadButtonUp(GamepadButton b) const {
  const int i = static_cast<int>(b);
  return i >= 0 && i < kGamepadButtonCount &&
         std::any_of(std::begin(pads_), std::end(pads_), [i](const Pad& p) { return p.up[i]; });
}

bool Input::getKey(Key key) const {
  int i = keyIndex(key);
  return i >= 0 && keyHeld_[i];
}
bool Input::getKeyDown(Key key) const {
  int i = keyIndex(key);
  return i >= 0 && keyDown_[i];
}
bool Input::getKeyUp(Key key) const {
  int i = keyIndex(key);
  return i >= 0 && keyUp_[i];
}
bool Input::getKey(std::string_view name) const {
  auto k = keyFromName(name);
  return k && getKey(*k);
}
bool Input::getKeyDown(std::string_view name) const {
  auto k = keyFromName(name);
  return k && getKeyDown(*k);
}
bool Input::getKeyUp(std::string_view name) const {
  auto k = keyFromName(name);
  return k && getKeyUp(*k);
}
// Mouse buttons count as well; touches and gamepad buttons do not.
bool Input::anyKeyDown() const {
  return std::any_of(std::begin(keyDown_), std::end(keyDown_), [](uint8_t d) { return d != 0; }) ||
         std::any_of(std::begin(buttonDown_), std::end(buttonDown_), [](bool d) { return d; });
}

float Input::getAxis(std::string_view name) const {
  // 20 px of motion in the frame reads as 20 * 0.1 = 2. The value is not divided by the frame
  // time.
  if (name == "Mouse X") return mouseDelta_.x * kMouseAxisPerPixel;
  if (name == "Mouse Y") return mouseDelta_.y * kMouseAxisPerPixel;
  if (name == "Mouse ScrollWheel") return wheel_;
  return 0;
}

bool Input::getMouseButton(int b) const { return validButton(b) && buttonHeld_[b]; }
bool Input::getMouseButtonDown(int b) const { return validButton(b) && buttonDown_[b]; }
bool Input::getMouseButtonUp(int b) const { return validButton(b) && buttonUp_[b]; }

Touch Input::touch(int index) const {
  return index >= 0 && index < touchCount() ? touches_[index] : Touch{};
}

void Input::pressKey(Key key) {
  if (int i = keyIndex(key); i >= 0) queue_.push_back({Event::Kind::KeyDown, i, {}, {}});
}
void Input::releaseKey(Key key) {
  if (int i = keyIndex(key); i >= 0) queue_.push_back({Event::Kind::KeyUp, i, {}, {}});
}
void Input::moveMouse(Vec2 position) { queue_.push_back({Event::Kind::MouseMove, 0, position, {}}); }
void Input::addMouseMotion(Vec2 delta) { queue_.push_back({Event::Kind::MouseMotion, 0, delta, {}}); }
void Input::pressMouseButton(int b) {
  if (validButton(b)) queue_.push_back({Event::Kind::ButtonDown, b, {}, {}});
}
void Input::releaseMouseButton(int b) {
  if (validButton(b)) queue_.push_back({Event::Kind::ButtonUp, b, {}, {}});
}
// Queues three events. If the button was up, the next newFrame leaves both its down and up edges
// set while getMouseButton reads false.
void Input::click(Vec2 position, int button) {
  moveMouse(position);
  pressMouseButton(button);
  releaseMouseButton(button);
}
void Input::scrollWheel(float steps) { queue_.push_back({Event::Kind::Wheel, 0, {steps, 0}, {}}); }
void Input::touchDown(int id, Vec2 p) { queue_.push_back({Event::Kind::TouchDown, id, p, {}}); }
void Input::touchMove(int id, Vec2 p) { queue_.push_back({Event::Kind::TouchMove, id, p, {}}); }
void Input::touchUp(int id) { queue_.push_back({Event::Kind::TouchUp, id, {}, {}}); }
void Input::typeText(std::string_view utf8) {
  // The text is copied because the caller's view may no longer be valid when newFrame applies the
  // event.
  queue_.push_back({Event::Kind::Text, 0, {}, std::string(utf8)});
}
void Input::connectGamepad(int id) { queue_.push_back({Event::Kind::PadConnect, id, {}, {}}); }
void Input::disconnectGamepad(int id) { queue_.push_back({Event::Kind::PadDisconnect, id, {}, {}}); }
void Input::setGamepadAxis(int id, GamepadAxis axis, float value) {
  // The index travels as a float in v.x and is cast back in applyPad; values this small convert
  // exactly.
  queue_.push_back({Event::Kind::PadAxis, id, {float(static_cast<int>(axis)), value}, {}});
}
void Input::pressGamepadButton(int id, GamepadButton b) {
  queue_.push_back({Event::Kind::PadButtonDown, id, {float(static_cast<int>(b)), 0}, {}});
}
void Input::releaseGamepadButton(int id, GamepadButton b) {
  queue_.push_back({Event::Kind::PadButtonUp, id, {float(static_cast<int>(b)), 0}, {}});
}
void Input::setWindowFocus(bool focused) { queue_.push_back({Event::Kind::Focus, focused ? 1 : 0, {}, {}}); }
void Input::releaseAll() { queue_.push_back({Event::Kind::ReleaseAll, 0, {}, {}}); }

}  // namespace ab
