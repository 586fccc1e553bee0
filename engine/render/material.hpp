#pragma once
// How a mesh is shaded: lit with the sun, fogged with distance, optionally transparent or glowing.
#include "engine/math/vec.hpp"

namespace ab {

struct Material {
  Color color{1, 1, 1, 1};   // multiplies the vertex colours; alpha < 1 needs `transparent`
  Color emissive{0, 0, 0, 1}; // added after lighting (afterburner glow, lights)
  bool transparent = false;  // blended, drawn after opaque meshes, writes no depth
  bool useVertexColors = true;
  bool lit = true;           // false: colour as given, no sun or ambient
  bool fog = true;
  bool doubleSided = false;
};

}  // namespace ab
