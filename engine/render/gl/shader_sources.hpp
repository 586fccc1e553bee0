#pragma once
// GLSL 3.30 sources of the built-in programs.
#include <string>

namespace ab::gl::shaders {

// The fogged shaders blend the world into the backdrop from this share of the fog's end on; a
// draw wholly nearer can take a NEAR_ONLY program. Matches the 0.7 in the shared fog code.
inline constexpr float kFogEdgeStart = 0.7f;

// Triangles whose edges are all shorter than this share of the fog's end may be hazed per vertex:
// the haze curve is then near enough straight across each that no pixel differs by more than
// about one step of 255.
inline constexpr float kVertexHazeEdge = 0.12f;

// The sun's glow in the sky, pow(cos, 200) / 2, is under a quarter step of 255 at angles whose
// cosine is below this (for suns up to 6 times white), so the sky leaves it out there.
inline constexpr float kSunGlowReach = 0.96f;

// The switches compiled into one lit program.
struct LitVariant {
  bool instanced = false;
  bool vertexColors = true;
  bool lit = true;
  bool fog = true;
  bool twoSided = false;
  bool nearOnly = false;  // nothing drawn reaches kFogEdgeStart of the fog's end
  // Hazed per vertex (within kVertexHazeEdge): the fog is then only blended per pixel.
  bool vertexShaded = false;
};

std::string litVertex(const LitVariant& v);
std::string litFragment(const LitVariant& v);
// The dome of directions: the sky's halves share it.
extern const char* const kSkyDomeVertex;
std::string skyFragment(bool clouds);
extern const char* const kSkyGradientFragment;
extern const char* const kSkyBelowFragment;
extern const char* const kBillboardVertex;
// Additive billboards (flames, glows) add their light unfogged.
std::string billboardFragment(bool additive, bool nearOnly);

}  // namespace ab::gl::shaders
