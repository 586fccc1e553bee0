// A mesh renderer's levels of detail: which mesh shows at which size on screen.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/mesh_builder.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace ab {
namespace {

TEST(MeshLod, CoarserLevelsTakeOverBelowTheirSizeAndANullLevelDrawsNothing) {
  MeshRenderer r;
  r.mesh = std::make_shared<Mesh>(makeSphere(1, 16, 8));
  auto mid = std::make_shared<Mesh>(makeSphere(1, 8, 4));
  auto low = std::make_shared<Mesh>(makeSphere(1, 4, 2));
  r.lods = {{mid, 40}, {low, 10}, {nullptr, 2}};
  struct Case {
    float px;
    const Mesh* expected;
  } cases[] = {
      {1000, r.mesh.get()}, {40, r.mesh.get()}, {39.9f, mid.get()}, {10, mid.get()},
      {9.9f, low.get()},    {2, low.get()},     {1.9f, nullptr},    {0, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(meshForScreenRadius(r, c.px), c.expected) << c.px;
}

TEST(MeshLod, WithoutLevelsTheMeshShowsAtEverySize) {
  MeshRenderer r;
  r.mesh = std::make_shared<Mesh>(makeBox({1, 1, 1}));
  for (float px : {0.0f, 0.5f, 100.0f}) EXPECT_EQ(meshForScreenRadius(r, px), r.mesh.get()) << px;
}

TEST(MeshLod, ProjectedRadiusFollowsDistanceAndFieldOfView) {
  // 720 px tall at 90°: 1 m at 1 m away covers 360 px.
  const float ppm = pixelsPerMetreAtOne(90, 720);
  EXPECT_NEAR(ppm, 360, 0.01f);
  EXPECT_NEAR(projectedRadius(2, 100, ppm), 7.2f, 1e-4f);
  EXPECT_NEAR(projectedRadius(2, 200, ppm), 3.6f, 1e-4f);
  // A narrower view (zoom) makes the same object bigger.
  EXPECT_GT(projectedRadius(2, 100, pixelsPerMetreAtOne(30, 720)), projectedRadius(2, 100, ppm));
  // Inside the sphere it fills the screen: always the finest level.
  EXPECT_TRUE(std::isinf(projectedRadius(2, 1.5f, ppm)));
}

}  // namespace
}  // namespace ab
