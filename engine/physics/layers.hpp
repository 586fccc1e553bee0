#pragma once
// The 32 physics layers, their names and which of them collide. An entity's layer is its colliders' layer.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/entity.hpp"

namespace ab {

inline constexpr int kDefaultLayer = 0;       // terrain and runways
inline constexpr int kIgnoreRaycastLayer = 2;  // left out of queries that take the default mask
inline constexpr int kGroundStartLayer = 7;    // aircraft that start on the ground; its collisions are content
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);

// The project's layer table: content/physics/layers.json, or built-in defaults when that is missing.
class PhysicsLayers {
 public:
  // Loaded from the content folder on first use.
  static PhysicsLayers& instance();

  // Reads a layer table file. On failure the table is left as it was and `error` names the file and field.
  bool load(const std::string& path, std::string* error = nullptr);
  // "Default" at 0, the usual built-in names, every layer colliding with every other.
  void useDefaults();

  const std::string& name(int layer) const;  // "" for an unnamed or invalid layer
  int layer(std::string_view name) const;    // -1 when no layer has that name
  bool collides(int a, int b) const;
  void setCollides(int a, int b, bool on);
  uint32_t collisionMask(int layer) const;  // bit i set: `layer` collides with layer i

 private:
  PhysicsLayers();
  std::array<std::string, kLayerCount> names_;
  std::array<uint32_t, kLayerCount> matrix_{};
};

int nameToLayer(std::string_view name);  // -1 when unknown
std::string layerToName(int layer);      // "" when unnamed
// Unknown names add nothing.
uint32_t layerMask(std::initializer_list<std::string_view> names);
uint32_t layerMask(const std::vector<std::string>& names);

}  // namespace ab
