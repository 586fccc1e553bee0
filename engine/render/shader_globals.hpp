#pragma once
// Named shader parameters shared by every material (the cloud layer reads "ls_*").
// Game code sets them; the renderer hands each one to every shader that declares a uniform
// of that name. Kept in memory headless, so tests can read them back.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/vec.hpp"

namespace ab {

class Shader {
 public:
  static void setGlobalFloat(std::string_view name, float value);
  static void setGlobalVector(std::string_view name, const Vec4& value);
  static void setGlobalColor(std::string_view name, const Color& c) { setGlobalVector(name, {c.r, c.g, c.b, c.a}); }

  // A parameter never set reads 0 (or the zero vector).
  static float getGlobalFloat(std::string_view name);
  static Vec4 getGlobalVector(std::string_view name);
  static bool hasGlobal(std::string_view name);
  static void clearGlobals();

  // Bumped on every set; the renderer re-uploads only when it moved.
  static uint64_t globalsRevision();
  // Floats come with isVector = false and the value in x.
  static void forEachGlobal(const std::function<void(const std::string& name, const Vec4& value, bool isVector)>& fn);
};

}  // namespace ab
