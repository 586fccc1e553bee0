// The vehicle identity: its empty score report at start and the detail switch by camera distance.
#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "tests/game/combat/combat_fixture.hpp"

using namespace QenPSP;

namespace {

// Checks which of a vehicle's two body models is shown as the main camera moves, and what the
// vehicle reports when it starts. The fixture adds a tagged main camera to the combat scene before
// any vehicle exists; tests place it with cameraAt, step the engine and read the active flags of
// the two models. The health component owns those models and the explosion hides both, so the
// distance switch has to respect its state.
struct IdentityTest : CombatTest {
  ab::Camera* camera = nullptr;
  void SetUp() override {
    CombatTest::SetUp();
    ab::Entity* e = scene().createEntity("Camera");
    e->setTag(std::string(ab::kMainCameraTag));
    camera = e->addComponent<ab::Camera>();
  }
  void cameraAt(const ab::Vec3& p) { camera->entity().transform().setPosition(p); }
};

// The camera shares the vehicle's height and x, so the z offset is the whole distance. 350 m still
// shows the detail model and 350.1 m the distant one.
TEST_F(IdentityTest, DetailModelUpToLodDistanceAndDistantModelBeyond) {
  Unit u = unit("u", Team::ChaGuan, {0, 500, 0});
  struct Case {
    float distance;  // m from the camera
    bool distant;
  };
  for (Case c : {Case{350, false}, Case{350.1f, true}, Case{10, false}, Case{5000, true}}) {
    cameraAt({0, 500, -c.distance});
    engine.step();
    EXPECT_EQ(u.health->mod_body_lod->activeSelf(), c.distant) << c.distance;
    EXPECT_EQ(u.health->mod_body->activeSelf(), !c.distant) << c.distance;
  }
}

// Frames that change nothing skip reading the bodies; one switched elsewhere is put right next frame.
TEST_F(IdentityTest, ABodySwitchedElsewhereIsPutRightOnTheNextFrame) {
  Unit u = unit("u", Team::ChaGuan, {0, 500, 0});
  struct Case {
    float distance;  // m from the camera
    bool distant;
    bool touchDetail;  // else the distant model is switched elsewhere
  };
  for (Case c : {Case{10, false, true}, Case{10, false, false}, Case{5000, true, true}, Case{5000, true, false}}) {
    cameraAt({0, 500, -c.distance});
    // Three frames let the switch settle, so the next one is a frame in which the distance asks
    // for no change.
    for (int i = 0; i < 3; ++i) engine.step();
    ab::Entity* touched = c.touchDetail ? u.health->mod_body.get() : u.health->mod_body_lod.get();
    // Flips whichever state the model is in: at 10 m this hides the detail model or shows the
    // distant one, and a single step must undo either.
    touched->setActive(!touched->activeSelf());
    engine.step();
    EXPECT_EQ(u.health->mod_body_lod->activeSelf(), c.distant) << c.distance << " detail touched " << c.touchDetail;
    EXPECT_EQ(u.health->mod_body->activeSelf(), !c.distant) << c.distance << " detail touched " << c.touchDetail;
  }
}

TEST_F(IdentityTest, ExplodedVehicleKeepsBothModelsHiddenWhileTheCameraMoves) {
  Unit u = unit("u", Team::ChaGuan, {0, 500, 0});
  begin();
  u.health->GetDamage(hit(nullptr, 1000));
  seconds(boom_f::kBurnSeconds + kStep);
  ASSERT_EQ(u.health->vehicle_state, VehicleState::Explode);
  // The distances cross the 350 m limit in both directions, which would show one of the models on
  // a vehicle that had not exploded.
  for (float d : {10.0f, 1000.0f, 50.0f}) {
    cameraAt({0, 500, -d});
    engine.step();
    EXPECT_FALSE(u.health->mod_body->activeSelf()) << d;
    EXPECT_FALSE(u.health->mod_body_lod->activeSelf()) << d;
  }
}

TEST_F(IdentityTest, EveryVehicleFilesAnEmptyReportAtStartSameNameSameRowKey) {
  Unit a = unit("twin", Team::ChaGuan, {0, 500, 0});
  Unit b = unit("twin", Team::ChaGuan, {50, 500, 0});
  engine.step();
  ASSERT_EQ(board->reports.size(), 2u);
  for (auto& r : board->reports) {
    EXPECT_EQ(r->name, "twin");
    EXPECT_EQ(r->model, "model_twin");
    EXPECT_EQ(r->team, Team::ChaGuan);
    EXPECT_EQ(r->kill, 0);
    EXPECT_EQ(r->death, 0);
    EXPECT_FALSE(r->damage_info);
  }
  EXPECT_NE(board->reports[0], board->reports[1]);  // two reports; the scoreboard merges them by name and model
  // Starting also links the label to the scoreboard and to the health component of its own entity,
  // even with two vehicles of one name.
  EXPECT_EQ(a.ui->inf_bar.get(), board);
  EXPECT_EQ(b.ui->dmg_system.get(), b.health);
}

}  // namespace

// A vehicle label without a scoreboard in the scene must start normally and leave its link empty.
TEST(VehicleIdentityAlone, FilesNothingWithoutAScoreboard) {
  ab::Engine engine;
  UI* ui = engine.scene().createEntity("hangar preview")->addComponent<UI>();
  engine.step();
  EXPECT_FALSE(ui->inf_bar);
}
