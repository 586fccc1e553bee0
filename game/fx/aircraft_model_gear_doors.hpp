#pragma once
// The doors that close a gear leg's well: shaped from the leg as it lies folded and from the skin
// around it, so they sit flush with the underside with the gear up and hang open beside the leg
// with it down. Each door is a part of its own whose origin is on its hinge.
#include <optional>
#include <vector>

#include "game/fx/aircraft_model_builder.hpp"

// The moving part of each door, under its hinge frame.
inline constexpr const char* kGearDoorPartName = "Door";

// The skin a door closes flush with: triangles in the model's frame, three corners each.
struct DoorSkin {
  std::vector<ab::Vec3> corners;

  void add(const ab::Mesh& mesh, const ab::Mat4& modelFromMesh);
  // The lowest point where the vertical line through (x, z) meets the skin, if it does.
  std::optional<float> underside(float x, float z) const;
};

// Adds the doors over the well of leg part `leg` (built from `g`, folded at its zero angle) to
// `out`: for each a fixed hinge frame named after the leg ("NoseGearDoor_L", "MainGearDoor_R")
// and under it the moving "Door". A coarse door is a few quads, for a model far away.
void addGearDoors(const GearSpec& g, int leg, const DoorSkin& skin, const AircraftPaint& paint, bool coarse,
                  AircraftVisual& out);
