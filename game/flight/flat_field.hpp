#pragma once
// The flat test field: level ground on layer "Default" with one runway, for flight probes and tests.
#include "engine/math/vec.hpp"

namespace ab {
class Entity;
class Scene;
}  // namespace ab

class FlatField {
 public:
  // Bounds of the authored size and spacing: together they keep the height grid at a few MB.
  static constexpr float kMaxSize = 100000;  // m
  static constexpr float kMinCellSize = 50;  // m
  float size = 40000;         // m, side of the square of ground, centred on the origin
  float cellSize = 500;       // m between height samples
  float groundHeight = 0;     // m
  float runwayLength = 2800;  // m
  float runwayWidth = 45;     // m
  ab::Vec3 runwayStart{0, 0, -1400};  // m, centre of the threshold the runway starts from
  float runwayHeading = 0;    // deg, 0 along +z

  // Where an aircraft lines up: the runway centre line, `offset` metres past the threshold.
  ab::Vec3 runwayPoint(float offset) const;
};

// Builds the ground entity ("FlatField", with a "Runway" child at the threshold facing down the runway).
ab::Entity* buildFlatField(ab::Scene& scene, const FlatField& field);
