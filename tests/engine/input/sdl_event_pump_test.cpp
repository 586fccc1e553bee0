// The window's events as Input sees them, with synthetic SDL events (no window needed).
#include "engine/input/sdl_event_pump.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace ab {
namespace {

// Each test starts SDL's event subsystem and shuts it down again, so a queued event can't reach
// the next test. The helpers only put events in SDL's queue; nothing reaches an Input until the
// test pumps it.
struct Pump : ::testing::Test {
  void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override { SDL_Quit(); }
  // SDL_PushEvent copies the event, so a local can be changed and pushed again. It returns 1 only
  // when the event was queued.
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void key(Uint32 type, SDL_Scancode s, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = s;
    e.key.repeat = Uint8(repeat);
    push(e);
  }
  // x and y are fractions of the window from 0 to 1, measured from the top left.
  static void finger(Uint32 type, int id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }
};

TEST_F(Pump, KeysMouseAndFingersReachInput) {
  Input in;
  key(SDL_KEYDOWN, SDL_SCANCODE_W);
  key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT);
  key(SDL_KEYDOWN, SDL_SCANCODE_4);
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 100;
  m.motion.y = 20;
  push(m);
  SDL_Event b{};
  b.type = SDL_MOUSEBUTTONDOWN;
  b.button.button = SDL_BUTTON_LEFT;
  b.button.x = 100;
  b.button.y = 20;
  push(b);
  finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
  int raw = 0;
  PumpResult r = SdlEventPump::pump(in, 1280, 720, [&](const void* e) { raw += e != nullptr; });
  in.newFrame();
  EXPECT_EQ(raw, 6) << "every event also goes to the raw callback";
  EXPECT_FALSE(r.quit);
  EXPECT_TRUE(in.getKeyDown(Key::W));
  EXPECT_TRUE(in.getKey(Key::LeftShift));
  EXPECT_TRUE(in.getKeyDown(Key::Alpha4));
  EXPECT_EQ(in.mousePosition(), (Vec2{100, 700})) << "y flipped to the bottom-left origin";
  EXPECT_TRUE(in.getMouseButtonDown(0));
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).fingerId, 7);
  // 0.25 · 1280 = 320 across, and 720 − 0.25 · 720 = 540 up from the bottom.
  EXPECT_EQ(in.touch(0).position, (Vec2{320, 540}));

  key(SDL_KEYDOWN, SDL_SCANCODE_W, 1);  // key repeat
  key(SDL_KEYUP, SDL_SCANCODE_LSHIFT);
  SdlEventPump::pump(in, 1280, 720);
  in.newFrame();
  // The repeat must not count as a new press, though the key still reads as held.
  EXPECT_FALSE(in.getKeyDown(Key::W));
  EXPECT_TRUE(in.getKey(Key::W));
  EXPECT_TRUE(in.getKeyUp(Key::LeftShift));
}

TEST_F(Pump, WindowEventsAreReported) {
  Input in;
  // Space goes down in a frame of its own, so the focus loss below has a held key to release.
  key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
  SdlEventPump::pump(in, 1280, 720);
  in.newFrame();
  SDL_Event w{};
  w.type = SDL_WINDOWEVENT;
  w.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  w.window.data1 = 800;
  w.window.data2 = 600;
  push(w);
  finger(SDL_FINGERDOWN, 1, 0.5f, 0.0f);  // read against the new size
  w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(w);
  SDL_Event q{};
  q.type = SDL_QUIT;
  push(q);
  // The old size is passed in, and the resize queued ahead of the finger overrides it: 0.5 · 800 =
  // 400, and a y of 0 at the top becomes 600.
  PumpResult r = SdlEventPump::pump(in, 1280, 720);
  in.newFrame();
  EXPECT_TRUE(r.quit);
  EXPECT_TRUE(r.resized);
  EXPECT_EQ(r.width, 800);
  EXPECT_EQ(r.height, 600);
  EXPECT_TRUE(r.focusLost);
  EXPECT_TRUE(in.getKeyUp(Key::Space)) << "losing focus releases held keys";
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).position, (Vec2{400, 600}));
}

}  // namespace
}  // namespace ab
