#pragma once
// Turns an AircraftModel into meshes: a full-detail tree of parts, with every moving surface,
// swing wing, gear leg and gear door a separate part whose origin is its hinge, and a low-detail single mesh.
// Each carries coarser levels that the renderer draws once the model is small on screen.
// Pure CPU, so it builds and tests headless.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/quat.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/mesh.hpp"
#include "game/fx/aircraft_model.hpp"
#include "game/fx/aircraft_model_paint.hpp"

enum class ModelDetail { Full, Low };

// How an animator turns a part: local Euler angles (deg) at commands −1, 0 and +1.
struct PartAnimation {
  QenPSP::AnimType type = QenPSP::AnimType::Pitch;
  ab::Vec3 minAngle;
  ab::Vec3 zeroAngle;
  ab::Vec3 maxAngle;
};

struct ModelPart {
  std::string name;
  int parent = -1;     // index of the parent part; -1 is the model's root
  ab::Vec3 position;   // m, in the parent's frame
  ab::Quat rotation;   // in the parent's frame; for animated parts, that of zeroAngle
  ab::MeshPtr mesh = std::make_shared<ab::Mesh>();  // in the part's own frame; empty for pure hinge frames
  std::optional<PartAnimation> animation;
  std::vector<ab::MeshLod> lods;  // coarser meshes of the same part, by the whole model's size on screen
};

// Built once per model, team and detail; every instance shares the meshes.
struct AircraftVisual {
  std::vector<ModelPart> parts;  // parents come before their children
  float radius = 0;              // m, half the diagonal of the whole model's box at rest

  int find(const std::string& name) const;
  // The part's frame in the model's frame, with every animated part at its zero angle.
  ab::Mat4 modelFromPart(int index) const;
};

inline constexpr int kFullDetailSegments = 16;
inline constexpr int kLowDetailSegments = 6;
// Levels of the full-detail tree by the model's radius on screen: a 16-sided fuselage and an 8- or
// 6-sided one look alike once the whole aircraft is under about 120 or 50 px across.
inline constexpr int kMidDetailSegments = 8;
inline constexpr float kMidDetailBelowPx = 60;
inline constexpr float kCoarseDetailBelowPx = 25;
// Under about 25 px across a control surface's whole throw moves its edge by less than a pixel:
// the airframe (body, panels, surfaces at neutral) becomes one 4-sided mesh on the body part,
// and only what moves far (gear legs and doors, swing wings) stays a part of its own.
inline constexpr int kMergedDetailSegments = 4;
inline constexpr float kMergedDetailBelowPx = 12;
// A model small while still on its full tree is near the camera, most often the player's own
// stores seen from the chase camera: it keeps its fins down to this before the silhouette.
inline constexpr float kTreeSilhouetteBelowPx = 3;
// The low-detail mesh's last level: a plain silhouette (diamond sections, no canopy or markings)
// for a model a few pixels across.
inline constexpr int kSilhouetteSegments = 4;
inline constexpr float kSilhouetteBelowPx = 5;
// ... or sooner, once the model's width (the middle of its three extents) is under this: a slim
// missile is a line long before its length is a few pixels.
inline constexpr float kSilhouetteWidthPx = 4;
// After that nothing is drawn once the model's width (an aircraft's span, a missile's fins)
// would cover less than this: a store a few metres long
// vanishes within a few hundred metres, an aircraft only when it is a dot.
inline constexpr float kVanishWidthPx = 1;

AircraftVisual buildAircraftVisual(const AircraftModel& model, const AircraftPaint& paint, ModelDetail detail);
