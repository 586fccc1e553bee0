/*
 * Keeps one process-wide table of named shader values, each stored as a Vec4 with a flag telling
 * vectors from floats. Setting or clearing bumps a shared revision, so a reader can skip unchanged
 * tables.
 */
#include "engine/render/shader_globals.hpp"

#include <map>

namespace ab {

namespace {
struct Global {
  Vec4 value;
  bool isVector = false;
};
struct Globals {
  // std::less<> lets find() take a string_view without building a std::string.
  std::map<std::string, Global, std::less<>> values;
  uint64_t revision = 0;
};
// Built on first use, so it is ready even for calls made during static initialisation.
Globals& globals() {
  static Globals g;
  return g;
}
void set(std::string_view name, const Vec4& v, bool isVector) {
  Globals& g = globals();
  auto it = g.values.find(name);
  if (it == g.values.end()) it = g.values.emplace(std::string(name), Global{}).first;
  it->second = {v, isVector};
  // Moves even when the same value is set again.
  ++g.revision;
}
}  // namespace

void Shader::setGlobalFloat(std::string_view name, float value) { set(name, {value, 0, 0, 0}, false); }
void Shader::setGlobalVector(std::string_view name, const Vec4& value) { set(name, value, true); }

float Shader::getGlobalFloat(std::string_view name) {
  auto it = globals().values.find(name);
  return it == globals().values.end() ? 0.0f : it->second.value.x;
}

Vec4 Shader::getGlobalVector(std::string_view name) {
  auto it = globals().values.find(name);
  return it == globals().values.end() ? Vec4{} : it->second.value;
}

bool Shader::hasGlobal(std::string_view name) { return globals().values.find(name) != globals().values.end(); }

// The revision goes on counting rather than restarting, so clearing also shows as a change.
void Shader::clearGlobals() {
  globals().values.clear();
  ++globals().revision;
}

uint64_t Shader::globalsRevision() { return globals().revision; }

void Shader::forEachGlobal(const std::function<void(const std::string&, const Vec4&, bool)>& fn) {
  for (auto& [name, g] : globals().values) fn(name, g.value, g.isVector);
}

}  // namespace ab
