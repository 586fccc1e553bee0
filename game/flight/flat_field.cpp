/*
 * Builds level ground as a height grid of zeros, with the runway as a child entity that marks a
 * pose and gets no collider here. The line-up point and the runway entity share runwayPoint, so
 * they agree.
 */
#include "game/flight/flat_field.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"

ab::Vec3 FlatField::runwayPoint(float offset) const {
  const ab::Vec3 along = ab::Quat::euler(0, runwayHeading, 0) * ab::Vec3::forward();
  ab::Vec3 p = runwayStart + along * offset;
  // The authored height of runwayStart is ignored, which keeps the point on the ground.
  p.y = groundHeight;
  return p;
}

ab::Entity* buildFlatField(ab::Scene& scene, const FlatField& field) {
  const float cell = std::max(field.cellSize, 1.0f);
  // One more sample than cells: 40000 m at 500 m gives 80 cells and 81 samples. Rounding up means
  // the ground is never smaller than asked.
  const int samples = std::max(2, static_cast<int>(std::ceil(field.size / cell)) + 1);
  ab::Entity* ground = scene.createEntity("FlatField");
  ground->setLayer(ab::kDefaultLayer);
  const float half = (samples - 1) * cell * 0.5f;
  ground->transform().setPosition({-half, field.groundHeight, -half});
  auto* heights = ground->addComponent<ab::HeightFieldCollider>();
  heights->setHeights(samples, samples, cell, std::vector<float>(static_cast<size_t>(samples) * samples, 0.0f));

  ab::Entity* runway = scene.createEntity("Runway", ground);
  runway->setLayer(ab::kDefaultLayer);
  runway->transform().setPositionAndRotation(field.runwayPoint(0), ab::Quat::euler(0, field.runwayHeading, 0));
  return ground;
}
