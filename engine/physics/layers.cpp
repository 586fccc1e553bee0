/*
 * Keeps the names of the physics layers and a symmetric bit matrix of which pairs collide. The
 * shared table is built on the first call to instance(): it starts from the built-in defaults,
 * then takes the content file if there is one and it loads. Names go through linear lookups to
 * indices, and indices become bits in the 32-bit masks that queries and collision filtering use.
 * The free functions at the end work on the shared table, so the first of them to run can trigger
 * the file read.
 */
#include "engine/physics/layers.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/content_file.hpp"
#include "engine/core/log.hpp"

namespace ab {

namespace {

const char* const kLayerFile = "physics/layers.json";

// The environment variable wins, and an empty value counts as unset. The last fallback is
// relative, so it depends on the working directory.
std::string contentDir() {
  if (const char* env = std::getenv("AFTERBURN_CONTENT_DIR"); env && *env) return env;
#ifdef AFTERBURN_SOURCE_CONTENT_DIR
  return AFTERBURN_SOURCE_CONTENT_DIR;
#else
  return "content";
#endif
}

// Guards array indexing and shifts alike: an index outside the range would read past the table or
// shift by an undefined amount.
bool valid(int layer) { return layer >= 0 && layer < kLayerCount; }

}  // namespace

PhysicsLayers::PhysicsLayers() { useDefaults(); }

PhysicsLayers& PhysicsLayers::instance() {
  static PhysicsLayers table = [] {
    // The constructor has already filled in the defaults, and a failed load leaves them alone, so
    // both failure paths return a usable table.
    PhysicsLayers t;
    const std::string path = (std::filesystem::path(contentDir()) / kLayerFile).string();
    std::string error;
    if (!std::filesystem::exists(path)) {
      log::info("physics: no layer table at " + path + ", using the built-in layers");
    } else if (!t.load(path, &error)) {
      log::error(error + "; using the built-in layers");
    }
    return t;
  }();
  return table;
}

void PhysicsLayers::useDefaults() {
  // Clears names from an earlier load; the layers not set below stay unnamed.
  names_ = {};
  names_[kDefaultLayer] = "Default";
  names_[1] = "TransparentFX";
  names_[kIgnoreRaycastLayer] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
  matrix_.fill(kAllLayers);
}

// Parses into local copies and commits both only after the last check, so a bad entry late in the
// file cannot leave names from one table beside collisions from another.
bool PhysicsLayers::load(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = path + ": " + what;
    return false;
  };
  std::string text;  // regular files of sane size only, like every content file
  if (std::string why = readContentFile(path, text); !why.empty()) return fail(why);
  // With exceptions turned off, a syntax error comes back as a discarded value, tested on the next
  // line.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");

  std::array<std::string, kLayerCount> names{};
  std::array<uint32_t, kLayerCount> matrix;
  // The file lists only exceptions: a pair it does not mention collides.
  matrix.fill(kAllLayers);

  auto layers = doc.find("layers");
  if (layers == doc.end() || !layers->is_array()) return fail("\"layers\" must be an array of names");
  if (layers->size() > size_t(kLayerCount)) return fail("\"layers\" has more than 32 entries");
  for (size_t i = 0; i < layers->size(); ++i) {
    if (!(*layers)[i].is_string()) return fail("\"layers\"[" + std::to_string(i) + "] must be a string");
    names[i] = (*layers)[i].get<std::string>();
  }
  // Also rejects an empty array, whose entry 0 is still the empty string here.
  if (names[kDefaultLayer] != "Default") return fail("\"layers\"[0] must be \"Default\"");

  // Accepts an index or a name. An index may point at an unnamed layer, but an empty name never
  // matches, or it would pick the first unnamed one. If two layers share a name, the lower index
  // wins.
  auto resolve = [&](const nlohmann::json& v) -> int {
    if (v.is_number_integer()) return valid(v.get<int>()) ? v.get<int>() : -1;
    if (v.is_string())
      for (int i = 0; i < kLayerCount; ++i)
        if (!names[i].empty() && names[i] == v.get<std::string>()) return i;
    return -1;
  };
  if (auto ignore = doc.find("ignoreCollisions"); ignore != doc.end()) {
    if (!ignore->is_array()) return fail("\"ignoreCollisions\" must be an array of layer pairs");
    for (size_t i = 0; i < ignore->size(); ++i) {
      const auto& pair = (*ignore)[i];
      const std::string where = "\"ignoreCollisions\"[" + std::to_string(i) + "]";
      if (!pair.is_array() || pair.size() != 2) return fail(where + " must be a pair of layers");
      int a = resolve(pair[0]), b = resolve(pair[1]);
      if (a < 0 || b < 0) return fail(where + " names an unknown layer");
      // Both rows change so the matrix stays symmetric. The pair [3, 5] clears bit 5 in row 3
      // (0xFFFFFFDF) and bit 3 in row 5 (0xFFFFFFF7); [4, 4] stops layer 4 from colliding with
      // itself.
      matrix[a] &= ~(1u << b);
      matrix[b] &= ~(1u << a);
    }
  }
  names_ = names;
  matrix_ = matrix;
  return true;
}

// Returns a reference, so an invalid index needs a static empty string to refer to.
const std::string& PhysicsLayers::name(int layer) const {
  static const std::string none;
  return valid(layer) ? names_[layer] : none;
}

int PhysicsLayers::layer(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty query would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

bool PhysicsLayers::collides(int a, int b) const { return valid(a) && valid(b) && (matrix_[a] >> b) & 1u; }

// Writes both directions, as load() does, so collides(a, b) and collides(b, a) agree. An invalid
// index changes nothing.
void PhysicsLayers::setCollides(int a, int b, bool on) {
  if (!valid(a) || !valid(b)) return;
  if (on) {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
}

uint32_t PhysicsLayers::collisionMask(int layer) const { return valid(layer) ? matrix_[layer] : 0; }

int nameToLayer(std::string_view name) { return PhysicsLayers::instance().layer(name); }
std::string layerToName(int layer) { return PhysicsLayers::instance().name(layer); }

// With the built-in names, "Water" and "UI" give (1 << 4) | (1 << 5) = 0x30. Repeated names set
// the same bit again, and an empty list gives 0, which selects no layer.
uint32_t layerMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto n : names)
    if (int l = nameToLayer(n); l >= 0) mask |= 1u << l;
  return mask;
}

uint32_t layerMask(const std::vector<std::string>& names) {
  uint32_t mask = 0;
  for (auto& n : names)
    if (int l = nameToLayer(n); l >= 0) mask |= 1u << l;
  return mask;
}

}  // namespace ab
