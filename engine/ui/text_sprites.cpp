/*
 * Packs sprites left to right on horizontal shelves and remembers each one's place by key. add()
 * reserves room and lists the sprite as pending, the caller draws it, and markDrawn() then flags
 * the listed sprites. Space is never freed singly, only by clear(), which also ends every pointer
 * handed out.
 */
#include "engine/ui/text_sprites.hpp"

#include <cstring>
#include <functional>

namespace ab {

size_t TextSpriteCache::Hash::operator()(const TextSpriteKey& k) const {
  uint32_t size = 0;
  // The float's bit pattern is hashed, so no rounding merges near sizes.
  std::memcpy(&size, &k.size, sizeof size);
  size_t h = std::hash<std::string_view>{}(k.text);
  for (uint64_t v : {uint64_t(size), uint64_t(k.fill), uint64_t(k.outline), uint64_t(k.flags)})
    h ^= std::hash<uint64_t>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

bool TextSpriteCache::Equal::operator()(const TextSpriteKey& a, const TextSpriteKey& b) const {
  return a.size == b.size && a.fill == b.fill && a.outline == b.outline && a.flags == b.flags && a.text == b.text;
}

void TextSpriteCache::resize(int width, int height) {
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
  clear();
}

void TextSpriteCache::markDrawn() {
  for (TextSprite* s : pending_) s->drawn = true;
  pending_.clear();
}

void TextSpriteCache::clear() {
  pending_.clear();
  sprites_.clear();
  shelves_.clear();
  nextShelfY_ = 0;
  full_ = false;
}

const TextSprite* TextSpriteCache::find(const TextSpriteKey& key) const {
  auto it = sprites_.find(key);
  return it == sprites_.end() ? nullptr : &it->second;
}

const TextSprite* TextSpriteCache::add(const TextSpriteKey& key, int w, int h, int dx, int dy) {
  if (w <= 0 || h <= 0) return nullptr;
  const int pw = w + kPadding, ph = h + kPadding;
  if (pw > width_ || ph > height_ || full_) return nullptr;
  // The lowest shelf it fits on that is not much taller than it, else a new shelf.
  Shelf* best = nullptr;
  // Shelf heights are multiples of 4, so a padded height of 14 accepts only shelves of 16.
  for (Shelf& s : shelves_)
    if (s.height >= ph && s.height < ph + kShelfStep && s.x + pw <= width_ && (!best || s.height < best->height))
      best = &s;
  if (!best) {
    // Rounds up to the step: 14 gives 17 / 4 * 4 = 16.
    const int height = (ph + kShelfStep - 1) / kShelfStep * kShelfStep;
    if (nextShelfY_ + height > height_) {
      // From here on add() refuses even sprites that an existing shelf could hold, until clear().
      full_ = true;
      return nullptr;
    }
    shelves_.push_back({nextShelfY_, height, 0});
    nextShelfY_ += height;
    best = &shelves_.back();
  }
  // The sprite records its size without padding, while the shelf advances by the padded width.
  TextSprite sprite{best->x, best->y, w, h, dx, dy};
  best->x += pw;
  auto [it, added] = sprites_.try_emplace(Stored{std::string(key.text), key.size, key.fill, key.outline, key.flags}, sprite);
  // A key added again moves to the new place and counts as undrawn.
  if (!added) it->second = sprite;
  pending_.push_back(&it->second);
  return &it->second;
}

}  // namespace ab
