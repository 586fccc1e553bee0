#pragma once
// GLSL 3.30 sources of the built-in programs.
namespace ab::gl::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;

}  // namespace ab::gl::shaders
