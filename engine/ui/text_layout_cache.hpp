#pragma once
// Shaped texts kept from frame to frame: labels, captions and scoreboard rows repeat every frame,
// so each is turned into glyph quads once and only placed and scaled afterwards.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/vec.hpp"

namespace ab {

// One visible glyph, in px at the atlas's font size with y down from the top of the first line.
struct GlyphQuad {
  Vec2 min, max;            // the plain glyph
  Vec2 uvMin, uvMax;        // its texels
  Vec2 outlineUvMin, outlineUvMax;  // the outlined copy's texels (the quad grows by its margin)
  bool hasOutline = false;  // false: no outlined copy in the atlas (draw the plain glyph)
};

struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  float width = 0;  // widest line, px at the atlas size
  int lines = 0;
};

class TextLayoutCache {
 public:
  using Shaper = std::function<void(std::string_view text, bool monospaceDigits, TextLayout& out)>;

  explicit TextLayoutCache(size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

  // The layout of `text`, shaped by `shape` only the first time it is asked for. The reference
  // stays valid until the next get() or clear().
  const TextLayout& get(std::string_view text, bool monospaceDigits, const Shaper& shape);
  // Forgets every layout (the atlas was rebuilt).
  void clear() {
    for (Map& m : layouts_) m.clear();
  }
  size_t size() const { return layouts_[0].size() + layouts_[1].size(); }

  // Readouts change every frame; past this many distinct texts the cache starts again.
  static constexpr size_t kDefaultCapacity = 4096;

 private:
  // Looked up by the caller's string_view, so a frame's lookups build no key strings.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, TextLayout, Hash, std::equal_to<>>;
  size_t capacity_;
  Map layouts_[2];  // proportional, monospaced digits
};

}  // namespace ab
