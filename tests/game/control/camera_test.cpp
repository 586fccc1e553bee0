// The view zoom, the ground-aware follow rig and the orbit rig.
#include "control_fixture.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/control/camera1.hpp"
#include "game/control/camera_f.hpp"
#include "game/control/camera_switcher.hpp"
#include "game/control/fix_camera.hpp"

namespace {

// Puts the zoom component on the fixture's own camera and shares Control's key map with it. The
// zoom flag is static and outlives a test, so it is cleared both before and after each one.
struct Cameras : ControlFixture {
  camera1* zoomer = nullptr;

  void SetUp() override {
    // Has to run first: cam, control and the key map are created there.
    ControlFixture::SetUp();
    camera1::zoom = false;
    zoomer = cam->entity().addComponent<camera1>();
    // The length of a full blend in seconds; the waits in the zoom tests are measured against it.
    zoomer->zoomSpeed = 0.5f;
    zoomer->keyMap = control->keyMap;
  }
  void TearDown() override { camera1::zoom = false; }
};

TEST_F(Cameras, ZoomBlendsInZoomSpeedAndStays) {
  // fovT starts at 0: the first half second blends out from the zoomed view.
  step();
  // One frame into the blend the view is still close to the zoomed 30 degrees; after the full half
  // second it rests at 60.
  EXPECT_LT(cam->fieldOfView, 32.0f);
  engine.stepSeconds(0.5);
  EXPECT_NEAR(cam->fieldOfView, 60.0f, 1e-3f);
  in->pressKey(ab::Key::Z);
  step();
  in->releaseKey(ab::Key::Z);
  engine.stepSeconds(0.4);
  // At 0.4 s of the 0.5 s blend the view must not have arrived yet; the next 0.1 s completes it.
  EXPECT_GT(cam->fieldOfView, 32.0f);
  engine.stepSeconds(0.1);
  EXPECT_NEAR(cam->fieldOfView, 30.0f, 1e-3f);
  // A further second shows that the blend stops at its end value and does not run past it.
  engine.stepSeconds(1.0);
  EXPECT_NEAR(cam->fieldOfView, 30.0f, 1e-3f);
}

TEST_F(Cameras, ZoomKeyAndZoomEventInOneFrameCancel) {
  // Longer than the 0.5 s opening blend, so the view is at rest at 60 before the test begins.
  engine.stepSeconds(0.6);
  in->pressKey(ab::Key::Z);
  // The event flips the flag at once and the key flips it back during the frame: false, true,
  // false. The view therefore stays at 60.
  control->Button("Zoom");
  step();
  EXPECT_FALSE(camera1::zoom);
  EXPECT_NEAR(cam->fieldOfView, 60.0f, 1e-3f);
}

TEST_F(Cameras, FixCameraReturnsToItsPositionFromBeforeTheGroundView) {
  control->setEnabled(false);  // it would place the camera itself
  engine.scene().system<ab::PhysicsWorld>();
  ab::Entity* ground = engine.scene().createEntity("Ground");
  // The box is 1 thick and centred at -0.5, which puts its top at y = 0.
  ground->transform().setPosition({0, -0.5f, 0});
  ground->addComponent<ab::BoxCollider>()->size = {400, 1, 400};

  ab::Entity* fixRig = engine.scene().createEntity("FixRig");
  fixRig->transform().setPosition({0, 10, 0});
  auto* fix = fixRig->addComponent<FixCamera>();
  cam->entity().setParent(fixRig, false);
  // With the rig level at height 10 the camera hangs at 12, 20 behind it.
  const ab::Vec3 rest{0, 2, -20};
  cam->transform().setLocalPosition(rest);
  step();
  EXPECT_FALSE(fix->groundView);

  // Looking up swings the camera under the rig, close to the ground: it is held just below the rig.
  fixRig->transform().setLocalEulerAngles({-30, 0, 0});
  // Pitched up by 30 degrees, the camera would drop to 10 + 2 * 0.866 - 20 * 0.5, about 1.7 above
  // the ground. The rig holds it at 9.9 instead, 0.1 below itself.
  step();
  ASSERT_TRUE(fix->groundView);
  EXPECT_NEAR(cam->transform().position().y, 9.9f, 1e-3f);
  // A second frame shows that the held position is stable and does not creep when it is worked out
  // again.
  step();
  EXPECT_NEAR(cam->transform().position().y, 9.9f, 1e-3f);

  // Pitched down by 10 degrees, the camera swings up to about 15.4, well clear of the ground, so
  // the hold ends.
  fixRig->transform().setLocalEulerAngles({10, 0, 0});
  step();
  EXPECT_FALSE(fix->groundView);
  // Compared exactly: the saved local position comes back as it was, without drift from the held
  // frames.
  EXPECT_EQ(cam->transform().localPosition(), rest);
}

TEST_F(Cameras, OrbitRigFollowsAndTurnsWithTheMouseUnlessTouch) {
  ab::Entity* orbit = engine.scene().createEntity("Orbit");
  auto* f = orbit->addComponent<CameraF>();
  ab::Entity* followed = engine.scene().createEntity("Followed");
  followed->transform().setPosition({5, 6, 7});
  f->target = followed;
  in->addMouseMotion({100, 50});
  step();
  EXPECT_EQ(orbit->transform().position(), (ab::Vec3{5, 6, 7}));
  // A tenth of a degree per unit of motion: 100 sideways turns y by 10, and 50 upwards turns x by
  // -5.
  EXPECT_FLOAT_EQ(f->y, 10.0f);
  EXPECT_FLOAT_EQ(f->x, -5.0f);
  f->touch_screen = true;
  f->fixed_position = true;
  followed->transform().setPosition({0, 0, 0});
  // The same motion again would bring y to 20, and the target now stands at the origin. With both
  // flags set the rig neither turns nor follows.
  in->addMouseMotion({100, 50});
  step();
  EXPECT_FLOAT_EQ(f->y, 10.0f);
  EXPECT_EQ(orbit->transform().position(), (ab::Vec3{5, 6, 7}));
}

}  // namespace

namespace {

// Cam1 is a child of the pivot and turns with it, while Cam2 stands free in the scene. The
// switcher gets all three by pointer.
struct Switcher : ControlFixture {
  ab::Entity* cam1 = nullptr;
  ab::Entity* cam2 = nullptr;
  ab::Entity* pivot = nullptr;
  camera* sw = nullptr;

  void SetUp() override {
    ControlFixture::SetUp();
    ab::Scene& s = engine.scene();
    pivot = s.createEntity("Pivot");
    cam1 = s.createEntity("Cam1", pivot);
    cam2 = s.createEntity("Cam2");
    sw = s.createEntity("Switcher")->addComponent<camera>();
    sw->CAM1 = cam1;
    sw->CAM2 = cam2;
    sw->CAM1ROT = pivot;
  }
};

TEST_F(Switcher, SetupsShowOneCameraAndTurnThePivotToTheirTag) {
  ab::Entity* tank = engine.scene().createEntity("Tank");
  tank->setTag("FTANK");
  tank->transform().setPosition({100, 0, 0});
  sw->seting = 0;
  step();
  // The tank lies along +x from the pivot, so facing it means a forward x of nearly 1. No
  // target_tag has been set: this setup looks for its own tag.
  EXPECT_GT(pivot->transform().forward().x, 0.99f);

  ab::Entity* bb = engine.scene().createEntity("Board");
  bb->setTag("camerabb");
  bb->transform().setPosition({0, 0, -100});
  sw->seting = 2;
  step();
  EXPECT_LT(pivot->transform().forward().z, -0.99f);
  EXPECT_TRUE(cam1->activeSelf());
  EXPECT_FALSE(cam2->activeSelf());

  // This setup takes its tag from target_tag and starts on the second camera; V then swaps the
  // two.
  sw->seting = 1;
  sw->target_tag = "FTANK";
  step();
  EXPECT_FALSE(cam1->activeSelf());
  EXPECT_TRUE(cam2->activeSelf());
  in->pressKey(ab::Key::V);
  step();
  EXPECT_TRUE(cam1->activeSelf());
  EXPECT_FALSE(cam2->activeSelf());
  // The pivot was left facing -z by the setup before, so pointing along +x shows that it turned
  // again.
  EXPECT_GT(pivot->transform().forward().x, 0.99f);
}

}  // namespace
