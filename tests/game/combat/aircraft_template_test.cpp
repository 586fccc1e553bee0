// The shipped aircraft as a battle builds them: the identity switches the visual kit's models,
// and the wreck keeps them hidden.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/content_startup.hpp"
#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/fx/aircraft_model_entity.hpp"
#include "game/game_content.hpp"

namespace {

const ab::Content& shipped() {
  static std::shared_ptr<ab::Content> content = [] {
    ab::ContentStartup startup;
    startup.registerMore = registerGameContent;
    startup.finish = finishGameContent;
    return ab::loadContent(ab::findContentDir(), startup);
  }();
  return *content;
}

TEST(ShippedAircraft, IdentitySwitchesTheKitModelsAndTheWreckHidesBoth) {
  ASSERT_TRUE(shipped().ok());
  for (const char* id : {"aircraft/kestrel", "aircraft/lancer"}) {
    ab::Engine engine;
    ab::Entity* cam = engine.scene().createEntity("Camera");
    cam->setTag(std::string(ab::kMainCameraTag));
    cam->addComponent<ab::Camera>();
    const ab::Template* t = shipped().findTemplate(id);
    ASSERT_TRUE(t) << id;
    ab::Entity* jet = engine.scene().instantiate(*t, {0, 3000, 0}, ab::Quat::identity());
    ab::Entity* full = jet->findChild(kFullDetailModelName);
    ab::Entity* low = jet->findChild(kLowDetailModelName);
    ASSERT_TRUE(full && low) << id;
    auto* health = jet->getComponent<boom_f>();
    for (float d : {349.0f, 351.0f, 100.0f}) {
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
    for (int i = 0; i < int(boom_f::kBurnSeconds / ab::kFixedStep) + 2; ++i) engine.step();
    ASSERT_EQ(health->vehicle_state, QenPSP::VehicleState::Explode) << id;
    for (float d : {100.0f, 1000.0f}) {
      cam->transform().setPosition(jet->transform().position() + ab::Vec3{0, 0, -d});
      engine.step();
      EXPECT_FALSE(full->activeSelf()) << id;
      EXPECT_FALSE(low->activeSelf()) << id;
    }
    EXPECT_TRUE(jet->findChild("Effects/Explosion")->activeSelf()) << id;
  }
}

}  // namespace
