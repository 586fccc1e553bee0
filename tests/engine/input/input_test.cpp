/*
 * Drives Input by hand, without a window, through the calls an event source would make. Keys,
 * mouse, touches and text follow one pattern: events are collected as they arrive, and newFrame
 * turns them into the state that the getters report until the next newFrame. The tests therefore
 * send events, call newFrame, read, and often call newFrame again with no events to see that
 * edges, motion, typed text and finished touches last a single frame.
 */
#include "engine/input/input.hpp"

#include <gtest/gtest.h>

namespace ab {
namespace {

struct KeyState {
  bool down, held, up;
  // Lets one EXPECT_EQ compare both edges and the held state together.
  bool operator==(const KeyState&) const = default;
};
KeyState read(const Input& in, Key k) { return {in.getKeyDown(k), in.getKey(k), in.getKeyUp(k)}; }

TEST(Input, KeyEdgesLastOneFrame) {
  Input in;
  in.pressKey(Key::W);
  EXPECT_EQ(read(in, Key::W), (KeyState{false, false, false})) << "events wait for the frame";
  in.newFrame();
  EXPECT_EQ(read(in, Key::W), (KeyState{true, true, false}));
  in.newFrame();
  EXPECT_EQ(read(in, Key::W), (KeyState{false, true, false}));
  in.pressKey(Key::W);  // auto-repeat while held is no new press
  in.newFrame();
  EXPECT_EQ(read(in, Key::W), (KeyState{false, true, false}));
  in.releaseKey(Key::W);
  in.newFrame();
  EXPECT_EQ(read(in, Key::W), (KeyState{false, false, true}));
  in.newFrame();
  EXPECT_EQ(read(in, Key::W), (KeyState{false, false, false}));
  EXPECT_FALSE(in.getKey(Key::S)) << "other keys untouched";
}

TEST(Input, PressAndReleaseInOneFrameGiveBothEdges) {
  Input in;
  in.pressKey(Key::Space);
  in.releaseKey(Key::Space);
  in.newFrame();
  // Both edges show although held is false, so a tap shorter than a frame is not lost to code that
  // watches only for the press.
  EXPECT_EQ(read(in, Key::Space), (KeyState{true, false, true}));
  in.releaseKey(Key::Space);  // releasing a key that is up gives no edge
  in.newFrame();
  EXPECT_EQ(read(in, Key::Space), (KeyState{false, false, false}));
}

TEST(Input, KeyNamesFromContent) {
  struct Case {
    const char* name;
    std::optional<Key> key;
  };
  const Case cases[] = {{"Space", Key::Space}, {"W", Key::W}, {"LeftShift", Key::LeftShift},
                        {"F5", Key::F5}, {"1", Key::Alpha1}, {"Alpha4", Key::Alpha4},
                        {"LeftAlt", Key::LeftAlt}, {"space", std::nullopt}, {"", std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(keyFromName(c.name), c.key) << c.name;
    // "1" is a second spelling for Alpha1, so the name is not expected to come back the same.
    if (c.key && std::string_view(c.name) != "1") {
      EXPECT_EQ(keyName(*c.key), c.name);
    }
  }
  // Starts at 1, leaving the key with value 0 out of the round trip.
  for (int i = 1; i < kKeyCount; ++i) EXPECT_EQ(keyFromName(keyName(Key(i))), Key(i)) << "names round-trip";

  Input in;
  in.pressKey(Key::LeftShift);
  in.newFrame();
  EXPECT_TRUE(in.getKey("LeftShift"));
  EXPECT_TRUE(in.getKeyDown("LeftShift"));
  EXPECT_FALSE(in.getKey("NoSuchKey"));
}

TEST(Input, MouseAxesAreThisFramesMotion) {
  Input in;
  in.moveMouse({100, 100});
  in.newFrame();
  in.moveMouse({130, 90});
  in.moveMouse({140, 80});
  in.newFrame();
  // The two moves add up against the position at the last frame: x goes from 100 to 140 and y from
  // 100 to 80, giving 40 and -20 pixels.
  EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 40 * kMouseAxisPerPixel);
  EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), -20 * kMouseAxisPerPixel);
  EXPECT_EQ(in.mousePosition(), (Vec2{140, 80}));
  EXPECT_EQ(in.getAxis("Horizontal"), 0);
  in.newFrame();
  EXPECT_EQ(in.getAxis("Mouse X"), 0) << "no motion, no axis";
  EXPECT_EQ(in.mousePosition(), (Vec2{140, 80}));

  in.setCursorLocked(true);  // locked: relative motion only, the pointer stays
  in.addMouseMotion({5, 3});
  in.newFrame();
  EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 5 * kMouseAxisPerPixel);
  EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), 3 * kMouseAxisPerPixel);
  EXPECT_EQ(in.mousePosition(), (Vec2{140, 80}));
  EXPECT_TRUE(in.cursorLocked());
}

TEST(Input, MouseButtonEdgesAndClick) {
  Input in;
  in.pressMouseButton(0);
  in.newFrame();
  EXPECT_TRUE(in.getMouseButtonDown(0));
  EXPECT_TRUE(in.getMouseButton(0));
  EXPECT_FALSE(in.getMouseButton(1));
  in.newFrame();
  EXPECT_FALSE(in.getMouseButtonDown(0));
  EXPECT_TRUE(in.getMouseButton(0));
  in.releaseMouseButton(0);
  in.newFrame();
  EXPECT_TRUE(in.getMouseButtonUp(0));
  EXPECT_FALSE(in.getMouseButton(0));

  // One call moves the pointer and gives a press and a release, so both edges fall in the same
  // frame.
  in.click({10, 20});
  in.newFrame();
  EXPECT_TRUE(in.getMouseButtonDown(0));
  EXPECT_TRUE(in.getMouseButtonUp(0));
  EXPECT_EQ(in.mousePosition(), (Vec2{10, 20}));
  EXPECT_FALSE(in.getMouseButton(7)) << "out-of-range buttons read as up";
}

TEST(Input, TouchesLiveThroughTheirPhases) {
  Input in;
  EXPECT_EQ(in.touchCount(), 0);
  in.touchDown(3, {50, 60});
  in.newFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).fingerId, 3);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  in.touchDown(4, {200, 10});
  in.newFrame();
  ASSERT_EQ(in.touchCount(), 2);
  // Finger 3 sent nothing this frame, so it leaves Began even though another finger has just
  // landed.
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
  in.touchMove(3, {70, 55});
  in.newFrame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  // The move from (50, 60) to (70, 55) gives (20, -5).
  EXPECT_EQ(in.touch(0).deltaPosition, (Vec2{20, -5}));
  EXPECT_EQ(in.touch(0).position, (Vec2{70, 55}));
  in.touchUp(3);
  in.touchMove(99, {1, 1});  // an unknown finger is ignored
  in.newFrame();
  ASSERT_EQ(in.touchCount(), 2) << "an ended touch is seen in the frame it ends";
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  in.newFrame();
  ASSERT_EQ(in.touchCount(), 1);
  // With finger 3 dropped, finger 4 moves down to index 0: an index is not stable between frames,
  // the fingerId is.
  EXPECT_EQ(in.touch(0).fingerId, 4);
  EXPECT_EQ(in.touch(5).fingerId, 0) << "out of range gives a default touch";

  in.touchDown(7, {1, 2});  // a tap within one frame still counts once
  in.touchUp(7);
  in.newFrame();
  // Finger 4 is still down and the tap takes index 1. Its phase is already Ended, so Began is
  // never seen for it.
  EXPECT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Ended);
}

TEST(Input, ReleaseAllEndsEverythingHeld) {
  Input in;
  in.pressKey(Key::A);
  in.pressMouseButton(0);
  in.touchDown(1, {0, 0});
  in.newFrame();
  // The releases wait for newFrame like other events, which is why they give ordinary up edges.
  in.releaseAll();
  in.newFrame();
  EXPECT_TRUE(in.getKeyUp(Key::A));
  EXPECT_FALSE(in.getKey(Key::A));
  EXPECT_TRUE(in.getMouseButtonUp(0));
  ASSERT_EQ(in.touchCount(), 1);
  // Canceled, where a finger that lifts by itself gives Ended; either way the touch is gone one
  // frame later.
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled);
  in.newFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, TypedTextIsPerFrame) {
  Input in;
  in.typeText("ab");
  in.typeText("中");
  in.newFrame();
  // Pieces typed within one frame are joined in the order they came.
  EXPECT_EQ(in.textTyped(), "ab中");
  in.newFrame();
  EXPECT_EQ(in.textTyped(), "");
}

}  // namespace
}  // namespace ab
