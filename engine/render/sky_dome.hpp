#pragma once
// A sphere of unit directions around the camera for the cheap sky: its colours are worked out
// per vertex, so the rings crowd toward the horizon where the gradient changes fastest.
#include "engine/render/mesh.hpp"

namespace ab {

inline constexpr int kSkyDomeSegments = 32;  // around the vertical
inline constexpr int kSkyDomeRings = 8;      // from the horizon to each pole

// Unit-length positions (and normals), one ring exactly on the horizon, one vertex at each pole.
Mesh makeSkyDome(int segments = kSkyDomeSegments, int rings = kSkyDomeRings);

// The triangles of `dome` above the horizon ring (`above`) or below it, with all its vertices:
// each half is drawn with its own shading, and the horizon ring is the seam between them.
Mesh skyDomeHalf(const Mesh& dome, bool above);

}  // namespace ab
