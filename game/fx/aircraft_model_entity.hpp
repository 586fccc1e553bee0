#pragma once
// Puts an aircraft's visual into a scene as entities: one per part, each drawing its mesh, with
// the parts' hierarchy kept so a turned hinge carries its surface.
#include <functional>
#include <string>

#include "game/fx/aircraft_model_builder.hpp"

namespace ab {
class Entity;
class Scene;
}  // namespace ab

inline constexpr const char* kFullDetailModelName = "ModelHD";
inline constexpr const char* kLowDetailModelName = "ModelLOD";

// Called for every animated part; the aircraft attaches its control-surface animator there.
using PartAnimator = std::function<void(ab::Entity& part, const PartAnimation& animation)>;

// A root entity named `rootName` under `parent` (or at the scene's top) holding the parts.
ab::Entity* instantiateAircraftVisual(ab::Scene& scene, const AircraftVisual& visual, ab::Entity* parent,
                                      const std::string& rootName, const PartAnimator& animate = {});

// The local Euler angles an animator gives a part for a command value: the value's size (at most
// 1) of the way from the zero angle to the max angle when positive, to the min angle otherwise.
ab::Vec3 animatedAngles(const PartAnimation& animation, float value);
