// The shipped aircraft as a battle builds them: the identity switches the visual kit's models,
// and the wreck keeps them hidden.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/flight/nfm.hpp"
#include "game/flight/wing_anim.hpp"
#include "game/fx/aircraft_model_entity.hpp"
#include "game/game_content.hpp"

namespace {

// These tests build three shipped aircraft from their templates, each in a fresh engine, and check
// how the visual parts answer to combat and flight state. The first moves a tagged camera across
// the model switch distance, then kills the jet and checks that neither model returns. The second
// flies the jet at two speeds, hands the flight model's sweep to the wing parts and compares the
// wing tips. Results are read only after an engine step, because the components do their work
// there.
TEST(ShippedAircraft, IdentitySwitchesTheKitModelsAndTheWreckHidesBoth) {
  ASSERT_TRUE(shippedGameContent()->ok());
  for (const char* id : {"aircraft/kestrel", "aircraft/lancer", "aircraft/halberd"}) {
    ab::Engine engine;
    ab::Entity* cam = engine.scene().createEntity("Camera");
    cam->setTag(std::string(ab::kMainCameraTag));
    cam->addComponent<ab::Camera>();
    const ab::Template* t = shippedGameContent()->findTemplate(id);
    ASSERT_TRUE(t) << id;
    ab::Entity* jet = engine.scene().instantiate(*t, {0, 3000, 0}, ab::Quat::identity());
    ab::Entity* full = jet->findChild(kFullDetailModelName);
    ab::Entity* low = jet->findChild(kLowDetailModelName);
    ASSERT_TRUE(full && low) << id;
    auto* health = jet->getComponent<boom_f>();
    // 349 and 351 lie either side of the 350 m switch, and the return to 100 shows that it also
    // switches back.
    for (float d : {349.0f, 351.0f, 100.0f}) {
      // Placed from the jet's current position each time, since the jet may have moved during
      // earlier steps.
      cam->transform().setPosition(jet->transform().position() + ab::Vec3{0, 0, -d});
      engine.step();
      EXPECT_EQ(health->mod_body.get(), full);
      EXPECT_EQ(full->activeSelf(), d <= 350) << id << " at " << d;
      EXPECT_EQ(low->activeSelf(), d > 350) << id << " at " << d;
    }
    health->GetDamage([] {
      auto d = std::make_shared<QenPSP::Damage>();
      d->get_damage = 1e6f;
      return d;
    }());
    // The cast cuts the quotient down, so 149.99 would give 149 steps; the two extra cover that
    // loss and the step in which the burn ends.
    for (int i = 0; i < int(boom_f::kBurnSeconds / ab::kFixedStep) + 2; ++i) engine.step();
    ASSERT_EQ(health->vehicle_state, QenPSP::VehicleState::Explode) << id;
    // A live jet would show the full model at 100 m and the low one at 1000 m, so both choices are
    // tried on the wreck.
    for (float d : {100.0f, 1000.0f}) {
      cam->transform().setPosition(jet->transform().position() + ab::Vec3{0, 0, -d});
      engine.step();
      EXPECT_FALSE(full->activeSelf()) << id;
      EXPECT_FALSE(low->activeSelf()) << id;
    }
    EXPECT_TRUE(jet->findChild("Effects/Explosion")->activeSelf()) << id;
  }
}

// Where a swing wing's tip is, in the aircraft's frame: the vertex of the panel and its
// surfaces farthest out.
ab::Vec3 wingTip(const ab::Entity& jet, const ab::Entity& wing) {
  ab::Vec3 tip;
  for (const ab::MeshRenderer* r : wing.getComponentsInChildren<ab::MeshRenderer>())
    for (const ab::Vec3& p : r->mesh->positions) {
      // Mesh space to world to aircraft frame, so the jet's own position and attitude drop out of
      // the comparison.
      const ab::Vec3 q = jet.transform().inverseTransformPoint(r->transform().transformPoint(p));
      // Comparing magnitudes serves both sides, while the stored point keeps its sign: of x = 5
      // and x = -7, the -7 wins.
      if (std::fabs(q.x) > std::fabs(tip.x)) tip = q;
    }
  return tip;
}

// The flight model sweeps the wings with Mach number; the swing-wing parts follow its
// wingSweepBack, handed over the way the controller hands them every flight-model output.
TEST(ShippedAircraft, SwingWingsFollowTheFlightModelsSweep) {
  ASSERT_TRUE(shippedGameContent()->ok());
  for (const char* id : {"aircraft/kestrel", "aircraft/lancer", "aircraft/halberd"}) {
    SCOPED_TRACE(id);
    ab::Engine engine;
    const ab::Template* t = shippedGameContent()->findTemplate(id);
    ASSERT_TRUE(t);
    ab::Entity* jet = engine.scene().instantiate(*t, {0, 8000, 0}, ab::Quat::identity());
    NFM* nfm = jet->getComponent<NFM>();
    ASSERT_TRUE(nfm && nfm->rig.get());
    std::vector<WingAnim*> wings;
    for (WingAnim* a : jet->findChild(kFullDetailModelName)->getComponentsInChildren<WingAnim>(true))
      if (a->type == QenPSP::AnimType::Wing) wings.push_back(a);
    EXPECT_EQ(wings.size(), nfm->hasVariableSweepBackWing ? 2u : 0u) << "swing-wing parts and a sweeping flight model go together";
    const float speedOfSound = 308;  // m/s at 8000 m
    struct Flown {
      float sweep;
      ab::Vec3 tipRight, tipLeft;
    };
    auto fly = [&](float mach) {
      // Mach 0.4 gives 123.2 m/s and Mach 1.3 gives 400.4 m/s, along the nose.
      nfm->rig->setVelocity(jet->transform().forward() * (mach * speedOfSound));
      engine.step();
      Flown f{nfm->wingSweepBack, {}, {}};
      for (WingAnim* a : wings) {
        a->angle(nfm->wingSweepBack);
        const ab::Vec3 tip = wingTip(*jet, a->entity());
        (tip.x > 0 ? f.tipRight : f.tipLeft) = tip;
      }
      return f;
    };
    // The declarators run in order, so the wings are measured forward before they are swept.
    const Flown slow = fly(0.4f), fast = fly(1.3f);
    if (!nfm->hasVariableSweepBackWing) {
      EXPECT_EQ(fast.sweep, 0);
      continue;
    }
    EXPECT_EQ(slow.sweep, 0) << "wings forward below Mach 0.5";
    EXPECT_EQ(fast.sweep, 1) << "fully back from Mach 1";
    // Forward is +z, so a tip that moves back loses z and the difference is positive.
    EXPECT_GT(slow.tipRight.z - fast.tipRight.z, 2) << "the right tip swings back";
    EXPECT_GT(slow.tipLeft.z - fast.tipLeft.z, 2) << "the left tip swings back";
    EXPECT_NEAR(fast.tipRight.z, fast.tipLeft.z, 0.01f);
    EXPECT_NEAR(fast.tipRight.x, -fast.tipLeft.x, 0.01f);
  }
}

}  // namespace
