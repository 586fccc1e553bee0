// A game controller flies through the same actions as the keyboard: SDL's virtual pad, plugged in
// and out while the battle runs.
#include <cstdlib>

#include "control_fixture.hpp"
#include "engine/input/sdl_event_pump.hpp"
#include "engine/input/virtual_gamepad.hpp"

namespace {

// Where SDL offers no controller support the skip leaves SetUp() before anything is built.
// TearDown() still runs then, so it may only do what needs no player.
struct ControlGamepad : ControlFixture {
  void SetUp() override {
    // Turns off SDL's HIDAPI joystick drivers. SDL reads the setting when its joystick part
    // starts, so it has to come before enableGamepads().
    setenv("SDL_JOYSTICK_HIDAPI", "0", 1);
    if (!ab::SdlEventPump::enableGamepads()) GTEST_SKIP() << "no game controller support here";
    ControlFixture::SetUp();
    bindPlayer();
  }
  void TearDown() override { ab::SdlEventPump::closeGamepads(); }
  // Pumps before stepping, so that the pad's events are in the input state when the frame reads
  // it.
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      ab::SdlEventPump::pump(*in, 1280, 720);
      step();
    }
  }
};

TEST_F(ControlGamepad, TriggersButtonsAndStickDriveTheAircraft) {
  auto pad = std::make_unique<ab::VirtualGamepad>();
  if (!pad->ok()) GTEST_SKIP() << "this SDL has no virtual joysticks";
  // The pad is announced by an SDL event, so it is counted only after a frame has pumped it.
  frame();
  ASSERT_EQ(in->gamepadCount(), 1);

  nfm->inputThrottle = 0.5f;
  pad->setAxis(ab::GamepadAxis::RightTrigger, 1.0f);
  pad->setAxis(ab::GamepadAxis::LeftTrigger, 0.9f);
  pad->setAxis(ab::GamepadAxis::RightX, 0.1f);  // inside the dead zone
  pad->setButton(ab::GamepadButton::A, true);
  frame();
  EXPECT_TRUE(pilot->fire);
  EXPECT_EQ(pilot->missiles, 1);
  // The left trigger raises the throttle by one step of 0.01 in the one frame that has run.
  EXPECT_NEAR(nfm->inputThrottle, 0.51f, 1e-5f);
  EXPECT_EQ(sight->transform().forward(), (ab::Vec3{0, 0, 1}));

  pad->setButton(ab::GamepadButton::A, false);
  pad->setAxis(ab::GamepadAxis::RightTrigger, 0.0f);
  pad->setAxis(ab::GamepadAxis::RightX, 1.0f);
  frame(10);
  EXPECT_FALSE(pilot->fire);
  // Ten frames later there is still one missile: the button launches on the press and does not
  // repeat.
  EXPECT_EQ(pilot->missiles, 1);
  EXPECT_GT(sight->transform().forward().x, 0.2f);  // the stick turned the sight right

  // Unplugged with a trigger held: the throttle stops climbing.
  pad.reset();
  frame();
  EXPECT_EQ(in->gamepadCount(), 0);
  // Read after the frame that noticed the unplugging. A trigger still taken as held would add 0.03
  // over the next three frames.
  const float t = nfm->inputThrottle;
  frame(3);
  EXPECT_EQ(nfm->inputThrottle, t);
}

struct PadSettings : ControlFixture {};

TEST_F(PadSettings, TheStoredDeadZoneAndSwitchReachTheActionLayer) {
  bindPlayer();
  // Connects the pad directly in the input layer, without SDL, so this test also runs where
  // virtual joysticks are not available.
  in->connectGamepad(7);
  // Levels the sight first, so each reading starts straight ahead and x shows only the turn of
  // these five frames. The stick stays where it was put after the call.
  auto stick = [&](float x) {
    sight->transform().setRotation(ab::Quat{});
    in->setGamepadAxis(7, ab::GamepadAxis::RightX, x);
    step(5);
    return sight->transform().forward().x;
  };
  EXPECT_GT(stick(0.3f), 0.01f) << "outside the key map's own zone of 0.2";

  store->setFloat("gamepad_dead_zone", 0.95f);  // kept to at most 0.5
  control->RebuildKeyMap();
  // With the zone held at 0.5, a push of 0.3 is lost and 0.6 still gets through. Had 0.95 been
  // taken as stored, 0.6 would be lost too.
  EXPECT_NEAR(stick(0.3f), 0, 1e-6f);
  EXPECT_GT(stick(0.6f), 0.01f);

  store->setInt("gamepad_enabled", 0);
  control->RebuildKeyMap();
  EXPECT_NEAR(stick(1.0f), 0, 1e-6f);
  in->pressGamepadButton(7, ab::GamepadButton::A);
  step();
  EXPECT_EQ(pilot->missiles, 0) << "the pad's missile button is off too";
  // Released while the pad is off, so that the press after switching it on again is a new one.
  in->releaseGamepadButton(7, ab::GamepadButton::A);
  step();

  store->setInt("gamepad_enabled", 1);
  control->RebuildKeyMap();
  in->pressGamepadButton(7, ab::GamepadButton::A);
  step();
  EXPECT_EQ(pilot->missiles, 1);
}

TEST(ActionInput, DeadZoneRescalesTheRestOfTheTravel) {
  struct Case {
    float in, out;
  } cases[] = {{0.1f, 0}, {-0.2f, 0}, {0.6f, 0.5f}, {-1.0f, -1.0f}, {1.2f, 1.0f}};
  for (const Case& c : cases) EXPECT_NEAR(ActionInput::applyDeadZone(c.in, 0.2f), c.out, 1e-6f) << c.in;
}

}  // namespace
