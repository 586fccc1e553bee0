#pragma once
// GLSL 3.30 sources of the built-in programs.
#include <string>

namespace ab::gl::shaders {

// The fogged shaders blend the world into the backdrop from this share of the fog's end on; a
// draw wholly nearer can take a NEAR_ONLY program. Matches the 0.7 in the shared fog code.
inline constexpr float kFogEdgeStart = 0.7f;

// The switches compiled into one lit program.
struct LitVariant {
  bool instanced = false;
  bool vertexColors = true;
  bool lit = true;
  bool fog = true;
  bool twoSided = false;
  bool nearOnly = false;  // nothing drawn reaches kFogEdgeStart of the fog's end
};

extern const char* const kLitVertex;
extern const char* const kLitInstancedVertex;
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
