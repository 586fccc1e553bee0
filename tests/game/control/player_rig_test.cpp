// The shipped player rig: its authored touch widgets send Control the events of the key table.
#include "control_fixture.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/control/player_rig.hpp"

namespace {

// Runs a freshly installed rig in place of the fixture's own. Touches and clicks enter through the
// input object, and their effect is read from the fixture's pilot, nfm and radar objects, so a
// test covers the whole path from widget to aircraft.
struct PlayerRig : ControlFixture {
  Control* rig = nullptr;

  void SetUp() override {
    ControlFixture::SetUp();
    control->entity().setActive(false);  // the fixture's own rig stays out of it
    rig = player_rig::install(engine.scene(), shippedContent());
    ASSERT_NE(rig, nullptr);
    boom_f* h = makePlayer();
    step();
    rig->GetPlayer(h);
  }
  // The path is relative to the rig's entity, and the result is the midpoint of the widget's
  // screen bounds. A missing widget records a failure but does not stop the test, so later
  // failures may only follow from it.
  ab::Vec2 centreOf(const char* path) {
    ab::Entity* e = rig->entity().findChild(path);
    auto* r = e ? e->getComponent<ab::RectTransform>() : nullptr;
    EXPECT_TRUE(r) << path;
    ab::Vec2 lo, hi;
    if (r) r->screenBounds(lo, hi);
    return (lo + hi) * 0.5f;
  }
  // Runs a frame after the touch, so that the widgets see finger down and finger up in separate
  // frames.
  void press(int finger, ab::Vec2 at) {
    in->touchDown(finger, at);
    step();
  }
  void lift(int finger) {
    in->touchUp(finger);
    step();
  }
  // Press and release each get their own frame; without the step between them both would fall into
  // one frame.
  void click(ab::Vec2 at) {
    in->moveMouse(at);
    in->pressMouseButton(0);
    step();
    in->releaseMouseButton(0);
    step();
  }
};

TEST_F(PlayerRig, TouchWidgetsDriveTheAircraft) {
  EXPECT_EQ(ab::Camera::main(engine.scene()), rig->mainCamera.get()) << "the rig's camera is the main one";
  // The first touch switches to touch mode and shows the controls.
  press(1, {640, 600});
  lift(1);
  step();
  ASSERT_TRUE(rig->touchScreenUI->activeInHierarchy());

  press(2, centreOf("TouchUI/Fire"));
  EXPECT_TRUE(pilot->fire);
  // Fire follows the finger: the flag must drop as soon as the touch ends, unlike the flare below,
  // which counts one launch per tap.
  lift(2);
  EXPECT_FALSE(pilot->fire);

  press(3, centreOf("TouchUI/Flare"));
  lift(3);
  EXPECT_EQ(pilot->flares, 1);
  EXPECT_FALSE(rig->keepFlareLaunch);

  press(4, centreOf("TouchUI/Climb"));
  EXPECT_EQ(rig->inputValue, (ab::Vec3{1, 0, 0}));
  step();  // the widgets route after the frame update: the stick follows a frame later
  EXPECT_EQ(pilot->rotate, (ab::Vec3{1, 0, 0}));
  lift(4);
  // lift() has already run one frame, but the stick follows the widgets a frame late, so the
  // release needs this second one as well.
  step();
  EXPECT_EQ(pilot->rotate, ab::Vec3{});

  press(5, centreOf("TouchUI/Flap"));
  lift(5);
  EXPECT_EQ(nfm->inputFlap, 0.5f);
  press(6, centreOf("TouchUI/RadarPad/Lock"));
  lift(6);
  EXPECT_EQ(radar->calls, std::vector<std::string>{"lock"});
}

TEST_F(PlayerRig, WeaponMenuPicksTheSecondaryWeaponOfTheNextSpawn) {
  // Shown with mouse and keyboard too: a released cursor can reach it.
  ab::Dropdown* menu = rig->weaponSelectMenu.get();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->entity().activeInHierarchy());
  EXPECT_EQ(menu->options, (std::vector<std::string>{"HS-5", "Void", "Rocket"}));
  EXPECT_EQ(menu->captionText(), "HS-5");

  click(centreOf("WeaponMenu/Menu"));
  ASSERT_TRUE(menu->expanded());
  ab::Vec2 lo, hi;
  menu->optionBounds(2, lo, hi);
  // The first click opened the list; this one lands in the middle of entry 2, "Rocket". The
  // entry's index is also the slot's number, so picking it must select the unguided slot.
  click((lo + hi) * 0.5f);
  EXPECT_EQ(QenPSP::Fpp::secoWeaponType(), QenPSP::LoadingSecoWeaponType::CustomUnGuidedWeapon);
  EXPECT_EQ(menu->captionText(), "Rocket");
}

TEST_F(PlayerRig, TheRadarLockToneAndTheSeekersGrowlEachFollowTheirOwnCue) {
  auto tone = [&](const char* path) {
    ab::Entity* e = rig->entity().findChild(path);
    return e ? e->getComponent<ab::AudioSource>() : nullptr;
  };
  ab::AudioSource* lock = tone("LockTone");
  ab::AudioSource* growl = tone("SeekerTone");
  ASSERT_TRUE(lock && growl);
  EXPECT_EQ(growl->clipName, "seeker_tone");
  // The rows go through all four combinations and then back to silence, so each tone has to stop
  // as well as start. From the second row to the third both inputs flip at once, which would show
  // a tone wired to the wrong cue.
  struct Case {
    bool track, seeker;
  } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}, {false, false}};
  for (const Case& c : cases) {
    radar->track = c.track;
    pilot->seekerLock = c.seeker;
    step();
    EXPECT_EQ(lock->isPlaying(), c.track) << c.track << c.seeker;
    EXPECT_EQ(growl->isPlaying(), c.seeker) << c.track << c.seeker;
  }
}

}  // namespace
