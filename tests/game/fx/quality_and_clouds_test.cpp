// Detail switched by the stored quality level, and the cloud layer's parameters over game time.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/shader_globals.hpp"
#include "engine/storage/store.hpp"
#include "game/core/fpp.hpp"
#include "game/core/settings_keys.hpp"
#include "game/fx/lazy_clouds.hpp"
#include "game/fx/qen_gfx_manager.hpp"

using namespace QenPSP;

namespace {

struct QualityTest : ::testing::Test {
  ab::Engine engine;
  std::unique_ptr<ab::Store> store = ab::Store::inMemory();
  Fpp::Binding binding{*store};

  // A switch for one detail entity, started at the stored quality.
  ab::Entity* detail(int condition) {
    ab::Entity* d = engine.scene().createEntity("detail");
    // The switch sits on its own entity, so turning the detail off leaves the switch itself
    // active. Its fields are filled in after addComponent, so the choice must not be made before
    // the first step.
    auto* q = engine.scene().createEntity("switch")->addComponent<QenGfxManager>();
    q->aciveConditionGfxLevel = condition;
    q->activeObject = d;
    return d;
  }
};

TEST_F(QualityTest, DetailShowsFromItsConditionLevelUp) {
  store->setInt(keys::kQualityLevel, 3);
  ab::Entity* at3 = detail(3);
  ab::Entity* at4 = detail(4);
  ab::Entity* at0 = detail(0);
  // The stored level is 3, so conditions 3 and 0 are met and 4 is not.
  engine.step();
  EXPECT_TRUE(at3->activeSelf());
  EXPECT_FALSE(at4->activeSelf());
  EXPECT_TRUE(at0->activeSelf());
  // Decided once: a later change of the setting leaves it as it was.
  store->setInt(keys::kQualityLevel, 5);
  engine.step();
  // Level 5 would meet condition 4 if it were compared again.
  EXPECT_FALSE(at4->activeSelf());
}

TEST(LazyCloudsTest, TimeRunsAtAQuarterOfTheScaleAndEveryParameterIsSet) {
  // Shader globals are static and outlive an engine, so values left by an earlier test are cleared
  // first.
  ab::Shader::clearGlobals();
  ab::Engine engine;
  LazyClouds* clouds = engine.scene().createEntity("CloudSphere")->addComponent<LazyClouds>();
  engine.stepSeconds(10);
  // ls_time is time * scale / 4: 10 s at the default scale of 2 gives 5. The tolerance lets the
  // stepped clock be about 0.06 s off.
  EXPECT_NEAR(ab::Shader::getGlobalFloat("ls_time"), 5.0f, 0.03f);
  clouds->LS_CloudTimeScale = 4;
  // apply is handed the time directly, so no stepping error enters: 10 * 4 / 4 = 10.
  clouds->apply(10);
  EXPECT_FLOAT_EQ(ab::Shader::getGlobalFloat("ls_time"), 10);
  EXPECT_FLOAT_EQ(ab::Shader::getGlobalFloat("ls_cloudscale"), 4);
  EXPECT_FLOAT_EQ(ab::Shader::getGlobalFloat("ls_cloudscattering"), 0.6f);
  EXPECT_FLOAT_EQ(ab::Shader::getGlobalFloat("ls_cloudsharpness"), 0.75f);
  EXPECT_FLOAT_EQ(ab::Shader::getGlobalFloat("ls_distScale"), 10);
  const ab::Vec4 c = ab::Shader::getGlobalVector("ls_cloudcolor");
  EXPECT_FLOAT_EQ(c.y, 0.9f);
  EXPECT_FLOAT_EQ(c.w, 0);
}

}  // namespace
