#pragma once
// Texts drawn once into a spare region of the font atlas and shown afterwards as one quad each.
// A label's letters are a dozen small overlapping quads, and a software rasteriser pays for every
// one of them each frame; most texts are the same from one frame to the next, so each is composed
// once and then only placed. This is the bookkeeping: which texts have a sprite and where.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ab {

// What makes two draws of a text look the same, apart from where they are.
struct TextSpriteKey {
  std::string_view text;
  float size = 0;         // px on screen
  uint32_t fill = 0;      // the letters' tint as drawn
  uint32_t outline = 0;   // an outline drawn as copies around the text (0: none)
  uint8_t flags = 0;      // monospaced digits, baked outline
};

struct TextSprite {
  int x = 0, y = 0;  // top-left texel in the region
  int w = 0, h = 0;  // texels, one a px
  int dx = 0, dy = 0;  // its top-left from the text's (whole-px) top-left, px
  bool drawn = false;  // composed in the atlas: until then the text is drawn letter by letter
};

class TextSpriteCache {
 public:
  // A region of `width` × `height` texels; 0 × 0 holds nothing.
  TextSpriteCache(int width = 0, int height = 0) { resize(width, height); }
  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  const TextSprite* find(const TextSpriteKey& key) const;
  // Room for a w × h sprite of `key`, or nullptr when the region is full (until clear()) or the
  // sprite could never fit.
  const TextSprite* add(const TextSpriteKey& key, int w, int h, int dx, int dy);
  // The sprites added since the last call are now in the atlas.
  void markDrawn();
  // Forgets every sprite (the atlas was rebuilt, or the region filled up).
  void clear();
  bool full() const { return full_; }
  size_t size() const { return sprites_.size(); }

  // Space left round each sprite, so that filtering never reads a neighbour.
  static constexpr int kPadding = 1;
  // Shelves are this many texels apart in height, so near sizes share a shelf.
  static constexpr int kShelfStep = 4;

 private:
  struct Stored {
    std::string text;
    float size;
    uint32_t fill, outline;
    uint8_t flags;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(const TextSpriteKey& k) const;
    size_t operator()(const Stored& k) const { return (*this)(view(k)); }
  };
  struct Equal {
    using is_transparent = void;
    bool operator()(const TextSpriteKey& a, const TextSpriteKey& b) const;
    bool operator()(const Stored& a, const Stored& b) const { return (*this)(view(a), view(b)); }
    bool operator()(const TextSpriteKey& a, const Stored& b) const { return (*this)(a, view(b)); }
    bool operator()(const Stored& a, const TextSpriteKey& b) const { return (*this)(view(a), b); }
  };
  static TextSpriteKey view(const Stored& s) { return {s.text, s.size, s.fill, s.outline, s.flags}; }

  struct Shelf {
    int y, height, x;
  };
  int width_ = 0, height_ = 0;
  int nextShelfY_ = 0;
  bool full_ = false;
  std::vector<Shelf> shelves_;
  std::vector<TextSprite*> pending_;  // map nodes stay put
  std::unordered_map<Stored, TextSprite, Hash, Equal> sprites_;
};

}  // namespace ab
