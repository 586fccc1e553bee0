// The mouse-and-keyboard table driven by injected input, through the shipped key map.
#include "control_fixture.hpp"

using ab::Key;

namespace {

// Each test starts with a bound aircraft and a free cursor; a test that needs the mouse locks it
// with T first.
struct ControlKeys : ControlFixture {
  void SetUp() override {
    ControlFixture::SetUp();
    bindPlayer();
  }
};

TEST_F(ControlKeys, FlightKeysSetTheStickAndTheFirstOfEachPairWins) {
  struct Case {
    std::vector<Key> keys;
    ab::Vec3 rotate;  // pitch, yaw, roll
  } cases[] = {
      {{Key::W}, {-1, 0, 0}},        {{Key::S}, {1, 0, 0}},  {{Key::W, Key::S}, {-1, 0, 0}},
      {{Key::A, Key::D}, {0, 0, -1}}, {{Key::D}, {0, 0, 1}},  {{Key::Q, Key::E}, {0, 1, 0}},
      {{Key::E}, {0, -1, 0}},        {{}, {0, 0, 0}},
  };
  // The keys of a case go down in the same frame, so the order of pressing cannot decide a pair: W
  // wins over S, A over D and Q over E. The frame after the release lets the stick return before
  // the next case.
  for (const Case& c : cases) {
    for (Key k : c.keys) in->pressKey(k);
    step();
    EXPECT_EQ(pilot->rotate, c.rotate) << c.keys.size();
    for (Key k : c.keys) in->releaseKey(k);
    step();
  }
}

TEST_F(ControlKeys, FlapCyclesInHalvesAndGearToggles) {
  std::vector<float> flaps;
  for (int i = 0; i < 3; ++i) {
    tap(Key::V);
    flaps.push_back(nfm->inputFlap);
  }
  // The third press wraps from full flap back to none.
  EXPECT_EQ(flaps, (std::vector<float>{0.5f, 1.0f, 0.0f}));
  // Compared with the state before the key, so the test does not depend on how the gear starts
  // out.
  const bool gear = nfm->inputGear;
  tap(Key::G);
  EXPECT_NE(nfm->inputGear, gear);
}

TEST_F(ControlKeys, ThrottleStepsAreClampedBeforeTheStep) {
  nfm->inputThrottle = 0.995f;
  in->pressKey(Key::LeftShift);
  std::vector<float> up;
  for (int i = 0; i < 3; ++i) {
    step();
    up.push_back(nfm->inputThrottle);
  }
  // The value is limited to 1 first and then raised by 0.01. So 0.995 becomes 1.005, that is cut
  // to 1 and becomes 1.01, and there it stays: the highest value is one step above 1.
  EXPECT_NEAR(up[0], 1.005f, 1e-5f);
  EXPECT_NEAR(up[1], 1.01f, 1e-5f);
  EXPECT_NEAR(up[2], 1.01f, 1e-5f);
  // Control with Shift still held does nothing; alone it idles at one step below zero.
  in->pressKey(Key::LeftControl);
  step();
  EXPECT_NEAR(nfm->inputThrottle, 1.01f, 1e-5f);
  in->releaseKey(Key::LeftShift);
  nfm->inputThrottle = 0;
  // The lower end works the same way: 0 becomes -0.01, which is brought back to 0 and lowered
  // again, so three frames end where one does.
  step(3);
  EXPECT_NEAR(nfm->inputThrottle, -0.01f, 1e-6f);
}

TEST_F(ControlKeys, OneOfTwoKeysInTheSameFrame) {
  boom_f* a = unit("A", {0, 1000, 500});
  unit("B", {0, 1000, 900});
  step();
  control->target = &a->entity();
  control->cameraFocusMode = Control::CameraFocus::Spectator;  // keeps the target we set
  in->pressKey(Key::F5);
  in->pressKey(Key::F6);
  // If both keys acted they would cancel out and leave the view on A; if F6 won, it would be on B.
  // Only F5 alone gives the player.
  step();
  // F5 alone: from A (index 1) back to the player at index 0.
  EXPECT_EQ(control->target.get(), aircraft);

  in->pressKey(Key::LeftAlt);
  in->pressKey(Key::V);
  step();
  EXPECT_EQ(pilot->weaponSwitches, 1);
  // With Alt held, V switches the weapon only; had the flap key acted as well, this would be 0.5.
  EXPECT_EQ(nfm->inputFlap, 0.0f);
}

TEST_F(ControlKeys, SpaceLaunchesWithTheCoolDownAndHeldFlaresRepeat) {
  tap(Key::Space);
  EXPECT_EQ(pilot->missiles, 1);
  EXPECT_EQ(pilot->lastCoolDown, 5.0f);

  in->pressKey(Key::F);
  step();
  EXPECT_EQ(pilot->flares, 1);
  // Held for 1.5 s more: the half-second schedule and the 1 s fixed-step timer both launch.
  engine.stepSeconds(1.5);
  // A lower bound, because the two timers need not fall on the same frames on each run. The first
  // launch comes from the key press itself.
  EXPECT_GE(pilot->flares, 4);
  in->releaseKey(Key::F);
  step();
  const int held = pilot->flares;
  // Two seconds are longer than either timer's period, so one that was still running would raise
  // the count.
  engine.stepSeconds(2.0);
  EXPECT_EQ(pilot->flares, held);
  EXPECT_FALSE(control->keepFlareLaunch);
}

TEST_F(ControlKeys, RadarKeysReachTheRadarAndLockDropsATrack) {
  // B is pressed without a track here and with one below. The same key asks for a lock the first
  // time and drops the track the second time, without another "lock" in the list.
  for (Key k : {Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::B}) tap(k);
  radar->track = true;
  tap(Key::B);
  EXPECT_EQ(radar->calls, (std::vector<std::string>{"tdc", "mode", "angle", "lock", "drop"}));
}

TEST_F(ControlKeys, MouseTurnsTheSightOnlyWhileTheCursorIsLocked) {
  const ab::Vec3 before = sight->transform().forward();
  // Both the motion and the button arrive while the cursor is free, when they belong to the menus:
  // neither may turn the sight or fire.
  in->addMouseMotion({200, 0});
  in->pressMouseButton(0);
  step();
  EXPECT_EQ(sight->transform().forward(), before);
  EXPECT_FALSE(pilot->fire);

  tap(Key::T);
  EXPECT_TRUE(in->cursorLocked());
  in->addMouseMotion({200, 100});  // right and up
  step();
  const ab::Vec3 f = sight->transform().forward();
  EXPECT_GT(f.x, 0.2f);
  EXPECT_GT(f.y, 0.1f);
  EXPECT_TRUE(pilot->fire);  // the button is still held
  const ab::Vec3 aim = control->aimPosition - control->transform().position();
  EXPECT_NEAR(aim.length(), Control::kAimDistance, 1.0f);
  // The aim point lies ahead of Control along the sight: a dot product above 0.999 means less than
  // about 2.6 degrees between them.
  EXPECT_GT(ab::dot(aim.normalized(), f), 0.999f);

  in->releaseMouseButton(0);
  step();
  EXPECT_FALSE(pilot->fire);
  tap(Key::R);
  EXPECT_FALSE(in->cursorLocked());
}

TEST_F(ControlKeys, InvertedPitchTurnsTheSightDownForTheMouseGoingUpAtOnce) {
  tap(Key::T);
  // The key map is not rebuilt here, so the setting has to be read afresh as the mouse moves.
  store->setInt("invert_pitch", 1);
  in->addMouseMotion({0, 100});  // up
  step();
  EXPECT_LT(sight->transform().forward().y, -0.1f);
  store->setInt("invert_pitch", 0);
  const float down = sight->transform().forward().y;
  in->addMouseMotion({0, 100});
  step();
  // The sight is still turned down from the first motion, so the test asks for a rise from there
  // and not for a view above the horizon.
  EXPECT_GT(sight->transform().forward().y, down + 0.1f) << "back to normal without a restart";
}

TEST_F(ControlKeys, FreeLookMovesTheSightWithoutTheSteeringAndSnapsBack) {
  tap(Key::T);
  step();
  const ab::Vec3 steering = control->lastSightDirectivity;
  in->pressKey(Key::C);
  in->addMouseMotion({300, 0});
  step();
  EXPECT_TRUE(control->freeView);
  // Compared exactly: free look must leave the steering direction untouched, while the sight
  // itself has turned more than 8 degrees away from it.
  EXPECT_EQ(control->lastSightDirectivity, steering);
  EXPECT_LT(ab::dot(sight->transform().forward(), steering), 0.99f);
  in->releaseKey(Key::C);
  step();
  EXPECT_FALSE(control->freeView);
  // On release the sight is back within 1 degree of the steering direction in a single frame.
  EXPECT_GT(ab::dot(sight->transform().forward(), steering), 0.9999f);
}

TEST_F(ControlKeys, ScanPicksTheNearestToTheSightAndKeepsThePreviousWhenNothingFits) {
  // The aircraft looks along +z from (0, 1000, 0).
  boom_f* wide = unit("Wide", {4000, 1000, 1000});    // 76 deg off
  boom_f* far = unit("Far", {0, 1000, 12000});        // beyond 10 km
  boom_f* near = unit("Near", {500, 1000, 3000});     // 9.5 deg
  boom_f* nearer = unit("Nearer", {100, 1000, 3000});  // 1.9 deg, later in the list
  (void)wide, (void)far;
  // No frame has run since the units were made. They have to join the list in the frame of the key
  // press, ahead of the scan, or it finds nothing.
  tap(Key::X);
  // Near also fits and comes first in the list, so a scan that stopped at the first fit would
  // choose it.
  EXPECT_EQ(summon::radar_target.get(), nearer);
  EXPECT_EQ(pilot->target.get(), nearer);
  (void)near;

  // Looking straight back nothing fits: the target stays and is handed over again.
  pilot->target.reset();
  sight->transform().setRotation(ab::Quat::euler(0, 180, 0));
  tap(Key::X);
  EXPECT_EQ(summon::radar_target.get(), nearer);
  EXPECT_EQ(pilot->target.get(), nearer);
}

TEST_F(ControlKeys, StoredSettingOverridesAKeyAndBadNamesKeepTheDefault) {
  // A setting holds a list of names and replaces the default keys, it does not add to them: Space
  // no longer launches, H does. A list without a usable name, as for the flare, leaves the default
  // F in place.
  store->setString(KeyMap::settingKey(PlayerAction::LaunchMissile), "H, Mouse1");
  store->setString(KeyMap::settingKey(PlayerAction::Flare), "NoSuchKey");
  // Stored keys take effect through this call, since the map in use was built before they were
  // written.
  control->RebuildKeyMap();
  tap(Key::Space);
  EXPECT_EQ(pilot->missiles, 0);
  tap(Key::H);
  EXPECT_EQ(pilot->missiles, 1);
  tap(Key::F);
  EXPECT_EQ(pilot->flares, 1);
}

// A score board that records only the window events; the other overrides are there to make the
// class concrete.
struct PauseBoard : ScoreBoard {
  std::vector<std::string> events;
  void GetPlayer(const QenPSP::PlayerScorePtr&) override {}
  void UpdateKillBars(const QenPSP::PlayerScorePtr&) override {}
  void Player_KillInfo(const QenPSP::DamagePtr&, QenPSP::VehicleState, QenPSP::KillType) override {}
  void Player_DeathInfo(const QenPSP::DamagePtr&, bool) override {}
  void WindowEnevt(const std::string& e) override { events.push_back(e); }
};

TEST_F(ControlKeys, LosingTheWindowPausesUntilItComesBack) {
  ab::Entity* board = engine.scene().createEntity("Score");
  // Nothing hands the board to Control, so it has to carry the tag it is looked up by.
  board->setTag(std::string(kScoreSystemTag));
  auto* score = board->addComponent<PauseBoard>();
  in->setWindowFocus(false);
  step();
  EXPECT_EQ(engine.time().timeScale, 0.0f);
  const double t = engine.time().time;
  step(5);
  // Frames still run during the pause, but at a time scale of 0 they add nothing, so the clock can
  // be compared exactly.
  EXPECT_EQ(engine.time().time, t);
  in->setWindowFocus(true);
  step();
  EXPECT_EQ(engine.time().timeScale, 1.0f);
  EXPECT_EQ(score->events, (std::vector<std::string>{"open_msg_window", "close_msg_window"}));

  // Paused when the rig goes with its scene: the time runs again.
  in->setWindowFocus(false);
  step();
  ASSERT_EQ(engine.time().timeScale, 0.0f);
  // The time scale belongs to the engine and not to the scene, so a rig destroyed during a pause
  // has to restore it, or whatever follows would stand still.
  engine.scene().destroy(&control->entity());
  step();
  EXPECT_EQ(engine.time().timeScale, 1.0f);
}

}  // namespace

namespace {

TEST_F(ControlKeys, MissileViewFollowsTheGuidedWeaponWhileHeld) {
  ab::Entity* missile = engine.scene().createEntity("Missile");
  missile->transform().setPosition({0, 1000, 800});
  // The pilot double returns this from GuideMissileEntity(), which is where the view gets its
  // target.
  pilot->guided = missile;
  in->pressKey(ab::Key::Alpha4);
  step(2);  // the view follows from the frame after the key
  EXPECT_EQ(control->target.get(), missile);
  EXPECT_TRUE(control->freeView);
  EXPECT_EQ(rig->transform().position(), missile->transform().position());
  in->releaseKey(ab::Key::Alpha4);
  step(2);
  EXPECT_EQ(control->cameraFocusMode, Control::CameraFocus::Player);
  // Letting go has to undo all of it: the focus, the target and the free look that the missile
  // view switched on.
  EXPECT_EQ(control->target.get(), aircraft);
  EXPECT_FALSE(control->freeView);
  tap(ab::Key::Y);
  EXPECT_TRUE(!control->tipsUI);  // no key help wired here: the key does nothing and nothing breaks
}

// Starts from the plain fixture, with an aircraft that Control has not been given, so the binding
// can only come from the messages.
TEST_F(ControlFixture, MessagesFromTheBattleBindTheAircraftAndStartSpectating) {
  boom_f* h = makePlayer();
  step();
  control->entity().sendMessage("GetPlayer", h);
  EXPECT_EQ(control->player.get(), h);
  // Cleared so that the second message has to bind the player itself. The payload may be a raw
  // pointer or a Ref, and both must be understood.
  control->player.reset();
  control->entity().sendMessage("GetPlayer", ab::Ref<boom_f>(h));
  EXPECT_EQ(control->player.get(), h);
  control->entity().sendMessage("Spectator", 1);
  EXPECT_EQ(control->cameraFocusMode, Control::CameraFocus::Spectator);
}

}  // namespace
