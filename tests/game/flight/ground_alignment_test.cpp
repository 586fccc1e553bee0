// Rotation is kinematic, so on sloping ground only the flight model's ground rays can bring the
// aircraft's attitude to the slope: its wheels cannot tip it.
#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "tests/game/flight/flight_probe_fixture.hpp"

TEST(GroundAlignment, RollingAircraftSettlesOntoTheSlope) {
  auto probe = loadProbe();
  ASSERT_TRUE(probe);
  const ab::Template* fighter = probe->content().findTemplate(kFighter);
  ASSERT_TRUE(fighter);
  const struct { const char* what; ab::Vec3 slope; } cases[] = {
      {"cross slope", {0, 0, 4}}, {"cross slope the other way", {0, 0, -4}}, {"downhill", {3, 0, 0}}, {"uphill", {-3, 0, 0}},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.what);
    ab::Engine engine;
    ab::Scene& scene = engine.scene();
    scene.system<ab::PhysicsWorld>();
    ab::Entity* ground = scene.createEntity("Slope");
    ground->transform().setPositionAndRotation({0, -1, 0}, ab::Quat::euler(c.slope));
    ground->addComponent<ab::BoxCollider>()->size = {4000, 2, 4000};
    const ab::Vec3 normal = ab::Quat::euler(c.slope) * ab::Vec3::up();

    ab::Entity* e = scene.instantiate(*fighter, {0, 2.6f, 0}, ab::Quat::identity());
    NFM& nfm = *e->getComponent<NFM>();
    nfm.inputGear = true;
    nfm.realInputGear = 1;
    ASSERT_GT(angle(nfm.rig->rotation() * ab::Vec3::up(), normal), 2.5f);
    for (int i = 0; i < 4 * 50; ++i) {
      nfm.inputThrottle = 0.3f;  // rolling: a parked aircraft is frozen and would not turn either
      nfm.inputRotate = {};
      engine.step();
    }
    EXPECT_EQ(nfm.fmState, NFM::FlightModelState::OnGround);
    EXPECT_LT(angle(nfm.rig->rotation() * ab::Vec3::up(), normal), 0.5f);
  }
}
