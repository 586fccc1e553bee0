/*
 * Moves an entity one metre a step and counts the points its trail keeps: how they build up, age
 * out once emission stops, and thin out at a lower quality level. Each test builds its own engine,
 * and whether the move comes before or after the step decides which positions the trail sees.
 */
#include "engine/render/trail_renderer.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/render_settings.hpp"

namespace ab {
namespace {

TEST(TrailRenderer, DropsPointsWhileEmittingAndForgetsOldOnes) {
  Engine engine;
  engine.registerScene(0, "test", [](Scene&) {});
  engine.loadScene(0);
  engine.step();
  Entity* e = engine.scene().createEntity("tip");
  auto* trail = e->addComponent<TrailRenderer>();
  trail->lifetime = 1;
  trail->minVertexDistance = 1;
  // 50 m/s: one point a step (each step moves 1 m).
  for (int i = 0; i < 25; ++i) {
    e->transform().translate({0, 0, 1}, Space::World);
    engine.step();
  }
  EXPECT_EQ(trail->pointCount(), 25);
  EXPECT_EQ(trail->points().back().position, e->transform().position());
  trail->emitting = false;
  // The newest point is now about 0.6 s old, inside the 1 s lifetime; the next 0.5 s takes it to
  // 1.1 s, so none may remain.
  engine.stepSeconds(0.6);
  EXPECT_GT(trail->pointCount(), 0);
  engine.stepSeconds(0.5);
  EXPECT_EQ(trail->pointCount(), 0);
  EXPECT_FLOAT_EQ(trail->widthAt(0.5f), (trail->startWidth + trail->endWidth) / 2);
}

TEST(TrailRenderer, LowerQualityDropsPointsFartherApart) {
  struct Case {
    int quality;
    int points;  // after 24 m at 1 m a step, one point at the start
  } cases[] = {{kDefaultQualityLevel, 25}, {0, 7}};
  for (const Case& c : cases) {
    Engine engine;
    auto settings = std::make_shared<RenderSettings>();
    settings->setQualityLevel(c.quality);
    engine.setService(settings);
    engine.registerScene(0, "test", [](Scene&) {});
    engine.loadScene(0);
    engine.step();
    Entity* e = engine.scene().createEntity("tip");
    auto* trail = e->addComponent<TrailRenderer>();
    trail->lifetime = 10;
    trail->minVertexDistance = 1;
    for (int i = 0; i < 25; ++i) {
      // Stepping before moving shows the trail 0 m to 24 m. At quality 0, seven points match one
      // every 4 m: 0, 4, 8 and on to 24.
      engine.step();
      e->transform().translate({0, 0, 1}, Space::World);
    }
    EXPECT_EQ(trail->pointCount(), c.points) << "quality " << c.quality;
  }
}

}  // namespace
}  // namespace ab
