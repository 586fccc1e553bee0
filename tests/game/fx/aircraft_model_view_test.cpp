// An aircraft template carrying AircraftModelView gets both models, shares meshes between
// instances, hands its moving parts to the game's animator, and swaps detail with distance.
#include <gtest/gtest.h>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/fx/aircraft_model_view.hpp"
#include "tests/game/frames_drawn.hpp"

namespace {

// Each test spawns instances of one template whose AircraftModelView points at a model loaded from
// the shipped content, then checks what the view built and which model it shows. SetUp fills the
// model before any test instantiates the template, since the view's setup hands over the fixture's
// own copy by address. The distance tests call drawFrames first, place a tagged main camera behind
// the aircraft and step the engine; the headless test leaves drawFrames out and expects no
// switching.
struct AircraftModelViewTest : ::testing::Test {
  void SetUp() override {
    std::vector<std::string> problems;
    auto m = loadAircraftModelFile(ab::findContentDir(), "aircraft/kestrel.model", &problems);
    for (const std::string& p : problems) ADD_FAILURE() << p;
    // A fatal failure here ends SetUp and the test body is not run, so no test spawns from an
    // empty model.
    ASSERT_TRUE(m.has_value());
    model = *m;
    aircraft.id = "test/aircraft";
    aircraft.root.name = "aircraft";
    aircraft.root.add<AircraftModelView>([this](AircraftModelView& v) {
      v.model.ptr = &model;
      v.team = QenPSP::Team::DaFangKuai;
    });
  }

  ab::Entity* spawn(const ab::Vec3& at) { return engine.scene().instantiate(aircraft, at, ab::Quat::identity()); }
  ab::Entity* mainCamera() {
    ab::Entity* cam = engine.scene().createEntity("camera");
    cam->setTag(std::string(ab::kMainCameraTag));
    cam->addComponent<ab::Camera>();
    return cam;
  }

  ab::Engine engine;
  AircraftModel model;
  ab::Template aircraft;
};

// Finds the renderer by the path "<model name>/Body" and returns its own mesh handle, so comparing
// two results tells whether the mesh is shared, not whether the shapes look alike. Nothing is
// checked for null on the way, so a caller must know that the models exist.
const ab::MeshPtr& bodyMesh(ab::Entity* aircraft, const char* model) {
  return aircraft->findChild(std::string(model) + "/Body")->getComponent<ab::MeshRenderer>()->mesh;
}

}  // namespace

TEST_F(AircraftModelViewTest, BothModelsAreBuiltAndSharedAndMovingPartsAreHandedOver) {
  int attached = 0;
  // The counting service goes in before the first spawn, because the count is read below without a
  // single engine step.
  engine.setService(std::make_shared<AircraftPartAnimators>(
      AircraftPartAnimators{[&](ab::Entity&, const PartAnimation&) { ++attached; }}));
  ab::Entity* a = spawn({0, 1000, 0});
  ab::Entity* b = spawn({50, 1000, 0});
  for (ab::Entity* e : {a, b}) {
    ASSERT_NE(e->findChild(kFullDetailModelName), nullptr);
    ASSERT_NE(e->findChild(kLowDetailModelName), nullptr);
  }
  EXPECT_EQ(bodyMesh(a, kFullDetailModelName), bodyMesh(b, kFullDetailModelName));
  EXPECT_NE(bodyMesh(a, kFullDetailModelName), bodyMesh(a, kLowDetailModelName));
  // Built separately from the same model and paint, only to learn how many full-detail parts carry
  // an animation.
  AircraftVisual reference = buildAircraftVisual(model, teamPaint(QenPSP::Team::DaFangKuai), ModelDetail::Full);
  int animated = 0;
  for (const ModelPart& p : reference.parts) animated += p.animation.has_value();
  // Two aircraft hand over each animated part once: with 10 such parts the count must be 20. A
  // low-detail model that handed over parts as well would push it higher.
  EXPECT_EQ(attached, 2 * animated);
}

TEST_F(AircraftModelViewTest, LowDetailShowsOnlyFarFromTheMainCamera) {
  drawFrames(engine);
  ab::Entity* a = spawn({0, 1000, 0});
  ab::Entity* cam = mainCamera();
  auto* view = a->getComponent<AircraftModelView>();
  ASSERT_NE(view, nullptr);
  // The three distances run in order on the same aircraft, so the switch is tested outward and
  // back. The 500 m margins keep both later cases well off the threshold itself.
  struct Case {
    float distance;  // m
    bool far;
  } cases[] = {{100, false}, {view->lowDetailDistance + 500, true}, {view->lowDetailDistance - 500, false}};
  for (const Case& c : cases) {
    // Camera and aircraft share x and height, so the offset along z is the whole distance between
    // them.
    cam->transform().setPosition({0, 1000, -c.distance});
    engine.step();
    EXPECT_EQ(view->fullDetail->activeSelf(), !c.far) << c.distance;
    EXPECT_EQ(view->lowDetail->activeSelf(), c.far) << c.distance;
  }
}

// Frames that change nothing skip reading the models; a switch made elsewhere (another view of the
// same models, a wreck hiding them) must still be put right on the next frame, near and far.
TEST_F(AircraftModelViewTest, AModelSwitchedElsewhereIsPutRightOnTheNextFrame) {
  drawFrames(engine);
  ab::Entity* a = spawn({0, 1000, 0});
  ab::Entity* cam = mainCamera();
  auto* view = a->getComponent<AircraftModelView>();
  ASSERT_NE(view, nullptr);
  // Each distance comes twice, once per touched model, so both wrong states occur: both models
  // hidden and both shown.
  struct Case {
    float distance;  // m
    bool far;
    bool touchFull;  // else the low-detail model is switched elsewhere
  } cases[] = {{100, false, true}, {100, false, false}, {view->lowDetailDistance + 500, true, true},
               {view->lowDetailDistance + 500, true, false}};
  for (const Case& c : cases) {
    cam->transform().setPosition({0, 1000, -c.distance});
    // Several frames at an unchanged distance let the view settle, so the outside switch lands
    // when nothing else has changed.
    for (int i = 0; i < 3; ++i) engine.step();
    ab::Entity* touched = c.touchFull ? view->fullDetail.get() : view->lowDetail.get();
    // Flipping the current state makes it wrong whichever model it is: near, the full model goes
    // off or the low one comes on; far, the other way round.
    touched->setActive(!touched->activeSelf());
    engine.step();
    EXPECT_EQ(view->fullDetail->activeSelf(), !c.far) << c.distance << " full touched " << c.touchFull;
    EXPECT_EQ(view->lowDetail->activeSelf(), c.far) << c.distance << " full touched " << c.touchFull;
  }
}

TEST_F(AircraftModelViewTest, HeadlessTheDetailIsNotSwitched) {
  ab::Entity* a = spawn({0, 1000, 0});
  ab::Entity* cam = mainCamera();
  auto* view = a->getComponent<AircraftModelView>();
  ASSERT_NE(view, nullptr);
  // Beyond the threshold by the same 500 m that brings up the low-detail model in the drawn test,
  // so only the missing drawFrames call explains a different result.
  cam->transform().setPosition({0, 1000, -(view->lowDetailDistance + 500)});
  for (int i = 0; i < 3; ++i) engine.step();
  EXPECT_TRUE(view->fullDetail->activeSelf());
  EXPECT_FALSE(view->lowDetail->activeSelf());
}

TEST_F(AircraftModelViewTest, PartsSwitchLevelsTogetherByTheWholeModelsSize) {
  ab::Entity* a = spawn({0, 1000, 0});
  const auto renderers = a->findChild(kFullDetailModelName)->getComponentsInChildren<ab::MeshRenderer>(true);
  ASSERT_GT(renderers.size(), 3u);
  // The first renderer's radius serves as the reference for the rest. A part with a radius of its
  // own would change level at another distance than its neighbours.
  const float radius = renderers.front()->lodRadius;
  EXPECT_GT(radius, 1.0f);
  for (const ab::MeshRenderer* r : renderers) {
    EXPECT_EQ(r->lodRadius, radius);
    EXPECT_FALSE(r->lods.empty());
  }
  const auto* far = a->findChild(std::string(kLowDetailModelName) + "/Body")->getComponent<ab::MeshRenderer>();
  ASSERT_NE(far, nullptr);
  EXPECT_FALSE(far->lods.empty());
}

TEST_F(AircraftModelViewTest, WithoutAModelNothingIsBuilt) {
  ab::Template bare;
  bare.root.name = "bare";
  // Added without a setup function, so the view's model stays unset; the step below also takes it
  // through a frame in that state.
  bare.root.add<AircraftModelView>();
  ab::Entity* e = engine.scene().instantiate(bare, {}, ab::Quat::identity());
  engine.step();
  EXPECT_TRUE(e->children().empty());
}
