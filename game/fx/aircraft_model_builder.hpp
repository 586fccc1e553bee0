#pragma once
// Turns an AircraftModel into meshes: a full-detail tree of parts, with every moving surface,
// swing wing, gear leg and gear door a separate part whose origin is its hinge, and a low-detail single mesh.
// Pure CPU, so it builds and tests headless.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/quat.hpp"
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
};

// Built once per model, team and detail; every instance shares the meshes.
struct AircraftVisual {
  std::vector<ModelPart> parts;  // parents come before their children

  int find(const std::string& name) const;
  // The part's frame in the model's frame, with every animated part at its zero angle.
  ab::Mat4 modelFromPart(int index) const;
};

inline constexpr int kFullDetailSegments = 16;
inline constexpr int kLowDetailSegments = 6;

AircraftVisual buildAircraftVisual(const AircraftModel& model, const AircraftPaint& paint, ModelDetail detail);
