/*
 * Checks how a camera maps world points to screen pixels and back, where it takes its screen size
 * from, and which camera counts as main or current. The fixture runs a real Engine on an empty
 * scene, and `make` adds one camera entity per call. Cameras made in one test share that scene,
 * which is what the main camera lookup works on.
 */
#include "engine/render/camera.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/render_settings.hpp"

namespace ab {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scene 0 has to be registered before it is loaded by that index, and one step runs before a
    // test adds entities to the scene.
    engine.registerScene(0, "test", [](Scene&) {});
    engine.loadScene(0);
    engine.step();
  }
  Camera* make(const Vec3& pos, const Vec3& euler, float fov = 60) {
    Entity* e = engine.scene().createEntity("cam");
    e->transform().setPositionAndRotation(pos, Quat::euler(euler));
    auto* c = e->addComponent<Camera>();
    c->fieldOfView = fov;
    return c;
  }
  Engine engine;
};

struct ScreenCase {
  const char* what;
  Vec3 camPos, camEuler;
  Vec3 world;
  Vec3 expected;  // px from the bottom-left, z = distance in front
};

// 1280×720 headless; at 90° vertical field of view a point at depth d and height d sits on the top edge.
TEST_F(CameraTest, WorldToScreenPointForKnownPoses) {
  // With 90° the half height of 360 px stands for a slope of 1, so each axis gives 360 × offset /
  // depth from the centre (640, 360). In the last row the roll turns world up into the camera's
  // right: 360 × 5 / 10 = 180 px to the right, none upward.
  const ScreenCase cases[] = {
      {"straight ahead is the centre", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {640, 360, 10}},
      {"up at 45 degrees is the top edge", {0, 0, 0}, {0, 0, 0}, {0, 10, 10}, {640, 720, 10}},
      {"right at 45 degrees is past the right edge by the aspect", {0, 0, 0}, {0, 0, 0}, {10, 0, 10},
       {640 + 360, 360, 10}},
      {"camera moved", {100, 50, -20}, {0, 0, 0}, {100, 50, 0}, {640, 360, 20}},
      {"camera turned right 90 degrees looks along +x", {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, {640, 360, 10}},
      {"camera pitched down 90 degrees looks down", {0, 100, 0}, {90, 0, 0}, {0, 0, 0}, {640, 360, 100}},
      {"a rolled camera sees the horizon tilt", {0, 0, 0}, {0, 0, 90}, {0, 5, 10}, {640 + 180, 360, 10}},
  };
  for (const ScreenCase& c : cases) {
    Camera* cam = make(c.camPos, c.camEuler, 90);
    Vec3 s = cam->worldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.expected.x, 0.05) << c.what;
    EXPECT_NEAR(s.y, c.expected.y, 0.05) << c.what;
    EXPECT_NEAR(s.z, c.expected.z, 1e-3) << c.what;
    // Back from the screen to the same world point.
    Vec3 w = cam->screenToWorldPoint(s);
    // `s` still carries its depth in z, without which a pixel would only give a ray and not one
    // point.
    EXPECT_NEAR(distance(w, c.world), 0, 1e-2) << c.what;
    cam->entity().setActive(false);
  }
}

TEST_F(CameraTest, PointsBehindComeOutWithNegativeDepth) {
  Camera* cam = make({0, 0, 0}, {0, 0, 0});
  Vec3 behind = cam->worldToScreenPoint({3, 2, -10});
  EXPECT_NEAR(behind.z, -10, 1e-4);
  // Depth 0 would divide by zero in the projection, so x and y only have to stay finite here.
  Vec3 inPlane = cam->worldToScreenPoint({3, 2, 0});
  EXPECT_TRUE(std::isfinite(inPlane.x) && std::isfinite(inPlane.y));
  EXPECT_EQ(inPlane.z, 0);
}

TEST_F(CameraTest, ScreenSizeComesFromRenderSettings) {
  auto settings = std::make_shared<RenderSettings>();
  settings->setScreenSize(800, 600);
  engine.setService(settings);
  Camera* cam = make({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(cam->pixelWidth(), 800);
  Vec3 s = cam->worldToScreenPoint({0, 0, 5});
  // Half of 800 × 600, so the size set on the service has replaced the default one.
  EXPECT_NEAR(s.x, 400, 1e-3);
  EXPECT_NEAR(s.y, 300, 1e-3);
}

TEST_F(CameraTest, MainCameraPrefersTheTagAndSkipsDisabledOnes) {
  Camera* first = make({0, 0, 0}, {0, 0, 0});
  Camera* tagged = make({0, 0, 0}, {0, 0, 0});
  // With no tag in the scene the camera made first wins. The tag then outranks that order, and
  // disabling the tagged camera falls back to the first.
  EXPECT_EQ(Camera::main(engine.scene()), first);
  tagged->entity().setTag(std::string(kMainCameraTag));
  EXPECT_EQ(Camera::main(engine.scene()), tagged);
  tagged->setEnabled(false);
  EXPECT_EQ(Camera::main(engine.scene()), first);
  EXPECT_EQ(Camera::current(), nullptr);
  {
    // The scope sets the current camera for its own lifetime only; leaving the block puts back
    // null.
    CurrentCameraScope drawing(first);
    EXPECT_EQ(Camera::current(), first);
  }
  EXPECT_EQ(Camera::current(), nullptr);
}

}  // namespace
}  // namespace ab
