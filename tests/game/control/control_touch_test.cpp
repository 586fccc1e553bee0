// Touch mode, the on-screen stick and rate buttons, widget events and spectating.
#include "control_fixture.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/control/camera1.hpp"

using ab::Key;

namespace {

// Adds an on-screen stick: a knob whose parent is a base placed by a fixed offset from the corner.
// Offsets from the base are given in interface units, as the stick's limits are.
struct ControlTouch : ControlFixture {
  ab::RectTransform* knob = nullptr;

  void SetUp() override {
    ControlFixture::SetUp();
    bindPlayer();
    ab::Entity* base = engine.scene().createEntity("StickBase");
    auto* baseRect = base->addComponent<ab::RectTransform>();
    baseRect->anchorMin = baseRect->anchorMax = {0, 0};
    baseRect->anchoredPosition = {200, 200};
    knob = engine.scene().createEntity("Knob", base)->addComponent<ab::RectTransform>();
    control->joyStick = knob;
  }

  // Builds a drag at a distance from the centre of the base. The scale turns units into pixels, so
  // the thresholds in the tests hold whatever the interface scale is.
  ab::PointerEvent pointerAt(ab::Vec2 offsetUnits) const {
    ab::PointerEvent e;
    e.kind = ab::PointerEventKind::Drag;
    e.dragging = true;
    const float s = knob->parentRect()->localToScreen().m11;  // screen px per unit
    e.position = knob->parentRect()->screenPosition() + offsetUnits * s;
    return e;
  }

  // Each edge of the touch gets its own frame, so Control sees both; afterwards no finger is down,
  // yet touch mode remains.
  void touchOnce() {
    in->touchDown(1, {640, 360});
    step();
    in->touchUp(1);
    step();
  }
};

TEST_F(ControlTouch, FirstTouchSwitchesForGoodButTheCursorKeysStillWork) {
  touchOnce();
  // Three frames without a finger must not bring the keyboard table back.
  step(3);
  EXPECT_EQ(control->controlMode, QenPSP::ControlType::TouchScreen);
  in->pressKey(Key::W);
  in->pressKey(Key::Space);
  step();
  // In touch mode the flight and weapon keys are ignored, so the held W and Space leave no trace;
  // T and R still act below.
  EXPECT_EQ(pilot->rotate, ab::Vec3{});
  EXPECT_EQ(pilot->missiles, 0);
  in->releaseKey(Key::W);
  tap(Key::T);
  EXPECT_TRUE(in->cursorLocked());
  tap(Key::R);
  EXPECT_FALSE(in->cursorLocked());
}

TEST_F(ControlTouch, StickHasATwentyFiveUnitDeadBandAndPushingUpDives) {
  struct Case {
    ab::Vec2 offset;
    ab::Vec3 delta;  // pitch, 0, roll
  } cases[] = {
      {{0, 24}, {0, 0, 0}},   {{0, 25}, {-1, 0, 0}}, {{0, -25}, {1, 0, 0}}, {{24, -24}, {0, 0, 0}},
      {{25, 0}, {0, 0, 1}},   {{-25, 30}, {-1, 0, -1}},
  };
  // Each axis is judged by itself and gives -1, 0 or 1, never a part. The limit counts as outside
  // the band: 24 gives 0 and 25 gives the full value, so (-25, 30) deflects both axes.
  for (const Case& c : cases) {
    control->SfcScreenRawInputEvent(pointerAt(c.offset));
    EXPECT_EQ(control->touchPadMovementDelta, c.delta) << c.offset.x << "," << c.offset.y;
  }
  // A payload of another type is ignored and does not centre the stick, so the result of the last
  // case stays.
  control->SfcScreenRawInputEvent(std::string("not a pointer"));
  EXPECT_EQ(control->touchPadMovementDelta, (ab::Vec3{-1, 0, -1}));
  control->Button("ce_sfcJoyStickInput_End");
  EXPECT_EQ(control->touchPadMovementDelta, ab::Vec3{});
  EXPECT_EQ(knob->localPosition().x, 0.0f);
}

TEST_F(ControlTouch, KnobFollowsOnlyATouchWithinItsCaptureRadius) {
  const float s = knob->parentRect()->localToScreen().m11;  // screen px per unit
  const ab::Vec2 rest = knob->screenPosition();
  // The rest position is read before the knob moves, since the capture radius is measured from the
  // stick's centre.
  in->touchDown(1, rest + ab::Vec2{70 * s, 0});  // beyond 60 units: stays
  step();
  control->Button("JoyStick_Drag");
  EXPECT_EQ(knob->screenPosition(), rest);
  // The same finger, now 50 units away, is taken up although it went down outside: its present
  // position counts, not where it began.
  in->touchMove(1, rest + ab::Vec2{0, 50 * s});
  step();
  control->Button("JoyStick_Drag");
  EXPECT_NEAR(knob->localPosition().y, 50.0f, 0.01f);
  control->Button("JoyStick_Drop");
  EXPECT_EQ(knob->screenPosition(), rest);
}

TEST_F(ControlTouch, RateButtonsWinOverTheStickAndPitchEndEndsARoll) {
  // The on-screen controls steer only in touch mode, which a first touch switches on.
  touchOnce();
  control->SfcScreenRawInputEvent(pointerAt({0, 40}));
  step();
  EXPECT_EQ(pilot->rotate, (ab::Vec3{-1, 0, 0}));
  control->Button("ce_sfcRawInput_Climb");
  control->Button("ce_sfcRawInput_RollRight");
  step();
  // The climb button replaces the stick's -1 and is not added to it, which would give 0.
  EXPECT_EQ(pilot->rotate, (ab::Vec3{1, 0, 1}));
  control->Button("ce_sfcRawInput_PitchEnd");
  // The end of a pitch clears the whole vector, so the roll stops as well without an event of its
  // own. The stick was not released, so its -1 takes over again.
  EXPECT_EQ(control->inputValue, ab::Vec3{});
  step();
  EXPECT_EQ(pilot->rotate, (ab::Vec3{-1, 0, 0}));  // back to the stick
}

TEST_F(ControlTouch, DragLooksAtTheSensitivityTimesTheRate) {
  store->setFloat("ts_sensitivity", 0.5f);
  touchOnce();
  ab::PointerEvent drag;
  drag.kind = ab::PointerEventKind::Drag;
  drag.dragging = true;
  drag.delta = {10, 0};
  // Must come before the drag, because the rate is applied as the drag event arrives.
  control->Button("ce_sfcDragScreen_freeView_start");
  control->SfcScreenDragEvent(drag);
  // 10 pixels times the sensitivity 0.5 times the free look's rate of 5 gives 25. Aiming sets the
  // rate back to 1.
  EXPECT_EQ(control->movementDelta, (ab::Vec2{25, 0}));
  const ab::Vec3 steering = control->lastSightDirectivity;
  step();
  // Cleared by the frame that uses it, otherwise a finger at rest would keep turning the view.
  EXPECT_EQ(control->movementDelta, ab::Vec2{});  // consumed
  EXPECT_EQ(control->lastSightDirectivity, steering);  // free look
  EXPECT_GT(sight->transform().forward().x, 0.3f);
  control->Button("ce_sfcDragScreen_aim_start");
  EXPECT_FALSE(control->freeView);
  EXPECT_EQ(control->movementRate, 1.0f);
}

TEST_F(ControlTouch, WidgetEventsCommandTheAircraft) {
  for (const char* e : {"Fire", "Launch_Missile", "Flare_Hold", "Switch_Weapon", "Switch_Flap", "Switch_Gear",
                        "ce_radarEvent_TrySwitchMode", "ce_radarEvent_TryLock", "Throttle", "Void", "no_such_event"})
    control->Button(e);
  EXPECT_TRUE(pilot->fire);
  EXPECT_EQ(pilot->missiles, 1);
  // The hold event launches one flare at once. No frame runs before this check, so the repeats
  // have not begun.
  EXPECT_EQ(pilot->flares, 1);
  EXPECT_TRUE(control->keepFlareLaunch);
  EXPECT_EQ(pilot->weaponSwitches, 1);
  EXPECT_EQ(nfm->inputFlap, 0.5f);
  EXPECT_EQ(radar->calls, (std::vector<std::string>{"mode", "lock"}));
  control->Button("Fire_End");
  control->Button("Flare_Hold_End");
  EXPECT_FALSE(pilot->fire);
  EXPECT_FALSE(control->keepFlareLaunch);

  // The flag is static and this fixture does not reset it, so the test puts the old value back for
  // those that follow.
  const bool zoom = camera1::zoom;
  control->Button("Zoom");
  EXPECT_NE(camera1::zoom, zoom);
  camera1::zoom = zoom;
}

TEST_F(ControlTouch, BindingAPlayerSetsTheCameraTheMenuAndTheRadarPad) {
  EXPECT_EQ(control->cameraPosition, (ab::Vec3{0, 10, -60}));
  EXPECT_TRUE(control->radarControls());
  EXPECT_EQ(control->cameraFocusMode, Control::CameraFocus::Player);
  step();
  EXPECT_EQ(cam->transform().localPosition(), (ab::Vec3{0, 10, -60}));  // at rest: no offset
}

TEST_F(ControlTouch, SpectatingWrapsAndFollowsTheNextWhenTheTargetLeaves) {
  boom_f* a = unit("A", {0, 0, 100});
  boom_f* b = unit("B", {0, 0, 200});
  boom_f* c = unit("C", {0, 0, 300});
  step();
  // The player and three units, with indices 0 to 3. Fatal, because the wrap-around and the erase
  // below count on these places.
  ASSERT_EQ(spawn->players.size(), 4u);
  control->Spectator(0);
  EXPECT_EQ(control->cameraFocusMode, Control::CameraFocus::Player);
  control->Spectator(1);
  control->target = &c->entity();
  step();
  // The test set only the target; the frame finds its index in the list.
  EXPECT_EQ(control->spectatorObjectIndex, 3);
  control->Button("Spectator_Next_Target");  // past the last: the first
  EXPECT_EQ(control->target.get(), aircraft);
  control->Button("Spectator_Prev_Target");  // before the first: the last
  EXPECT_EQ(control->target.get(), &c->entity());

  control->target = &a->entity();
  step();
  EXPECT_EQ(control->spectatorObjectIndex, 1);
  // B moves to index 1 and C to index 2. The remembered index 1 goes one further, so the view
  // lands on C and passes over B.
  spawn->players.erase(spawn->players.begin() + 1);  // A leaves: [player, B, C]
  step();
  EXPECT_EQ(control->target.get(), &c->entity());  // the index after A's
  step();
  // The index is worked out again from the new target and matches its place in the shortened list.
  EXPECT_EQ(control->spectatorObjectIndex, 2);
  (void)b;
}

}  // namespace
