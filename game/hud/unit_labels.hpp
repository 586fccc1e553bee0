#pragma once
// Which label a unit in view gets: the full label near, a far marker beyond, none at all for
// enemy aircraft out of visual range or anything behind the camera.

namespace hud {

inline constexpr float kFullLabelRange = 5000.0f;    // m
inline constexpr float kEnemyVisualRange = 10000.0f; // m, enemy aircraft beyond it carry no marker

enum class LabelKind { None, Full, Far };

struct LabelQuery {
  bool ownAircraft = false;
  bool alive = true;
  bool active = true;
  float viewAngle = 180;  // deg between the camera's forward axis and (camera − unit); in front above 90
  float distance = 0;     // m from the camera
  bool enemy = false;
  bool ground = false;
};

LabelKind labelKind(const LabelQuery& q);

}  // namespace hud
