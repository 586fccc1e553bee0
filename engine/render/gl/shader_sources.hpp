#pragma once
// GLSL 3.30 sources of the built-in programs.
#include <string>

namespace ab::gl::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kLitInstancedVertex;
// The lit fragment source with INSTANCED defined.
std::string litInstancedFragment();
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSkyDomeVertex;
extern const char* const kSkyDomeFragment;
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;

}  // namespace ab::gl::shaders
