// Game controllers: the merged view over pads in Input, and the whole SDL path through a virtual pad.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/input.hpp"
#include "engine/input/sdl_event_pump.hpp"
#include "engine/input/virtual_gamepad.hpp"

namespace ab {
namespace {

TEST(Gamepad, PadsReadAsOneAndLeaveCleanly) {
  Input in;
  in.connectGamepad(7);
  in.connectGamepad(9);
  in.setGamepadAxis(7, GamepadAxis::RightX, 0.3f);
  in.setGamepadAxis(9, GamepadAxis::RightX, -0.6f);
  in.pressGamepadButton(7, GamepadButton::A);
  in.setGamepadAxis(42, GamepadAxis::LeftX, 1.0f);  // a pad never connected is ignored
  in.newFrame();
  EXPECT_EQ(in.gamepadCount(), 2);
  EXPECT_FLOAT_EQ(in.getGamepadAxis(GamepadAxis::RightX), -0.6f);
  EXPECT_FLOAT_EQ(in.getGamepadAxis(GamepadAxis::LeftX), 0.0f);
  EXPECT_TRUE(in.getGamepadButtonDown(GamepadButton::A));
  EXPECT_TRUE(in.getGamepadButton(GamepadButton::A));

  in.newFrame();
  EXPECT_FALSE(in.getGamepadButtonDown(GamepadButton::A));
  EXPECT_TRUE(in.getGamepadButton(GamepadButton::A));

  // Unplugging a pad with a button held gives the release edge, then nothing of it remains.
  in.disconnectGamepad(7);
  in.newFrame();
  EXPECT_EQ(in.gamepadCount(), 1);
  EXPECT_TRUE(in.getGamepadButtonUp(GamepadButton::A));
  EXPECT_FALSE(in.getGamepadButton(GamepadButton::A));
  EXPECT_FLOAT_EQ(in.getGamepadAxis(GamepadAxis::RightX), -0.6f);
  in.newFrame();
  EXPECT_FALSE(in.getGamepadButtonUp(GamepadButton::A));
}

TEST(Gamepad, NamesFromContent) {
  EXPECT_EQ(gamepadButtonFromName("RightShoulder"), GamepadButton::RightShoulder);
  EXPECT_EQ(gamepadButtonName(GamepadButton::DPadLeft), "DPadLeft");
  EXPECT_EQ(gamepadAxisFromName("RightTrigger"), GamepadAxis::RightTrigger);
  EXPECT_FALSE(gamepadButtonFromName("a").has_value());
  EXPECT_FALSE(gamepadAxisFromName("Mouse X").has_value());
}

// SDL's virtual joystick stands in for a plugged pad: hot-plug, axes and buttons through the pump.
struct VirtualPad : ::testing::Test {
  void SetUp() override {
    setenv("SDL_JOYSTICK_HIDAPI", "0", 1);  // only our virtual pad, whatever the machine has
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    if (!SdlEventPump::enableGamepads()) GTEST_SKIP() << "no game controller support here";
  }
  void TearDown() override {
    SdlEventPump::closeGamepads();
    SDL_Quit();
  }
  void pump(Input& in) {
    SDL_GameControllerUpdate();
    SdlEventPump::pump(in, 640, 480);
    in.newFrame();
  }
};

TEST_F(VirtualPad, PlugMoveAndUnplug) {
  Input in;
  auto pad = std::make_unique<VirtualGamepad>();
  if (!pad->ok()) GTEST_SKIP() << "this SDL has no virtual joysticks";
  pump(in);
  ASSERT_EQ(in.gamepadCount(), 1);

  pad->setAxis(GamepadAxis::RightX, 0.5f);
  pad->setAxis(GamepadAxis::LeftY, 1.0f);
  pad->setAxis(GamepadAxis::RightTrigger, 1.0f);
  pad->setButton(GamepadButton::B, true);
  pump(in);
  EXPECT_NEAR(in.getGamepadAxis(GamepadAxis::RightTrigger), 1.0f, 0.01f);
  EXPECT_NEAR(in.getGamepadAxis(GamepadAxis::RightX), 0.5f, 0.01f);
  EXPECT_NEAR(in.getGamepadAxis(GamepadAxis::LeftY), 1.0f, 0.01f);  // up is positive
  EXPECT_TRUE(in.getGamepadButtonDown(GamepadButton::B));

  pad.reset();
  pump(in);
  EXPECT_EQ(in.gamepadCount(), 0);
  EXPECT_TRUE(in.getGamepadButtonUp(GamepadButton::B));
}

}  // namespace
}  // namespace ab
