/*
 * Checks the cache that hands out places for rendered texts in a fixed atlas region. A sprite is
 * looked up by its whole key, added with a size and an offset when absent, and flagged as drawn by
 * a later markDrawn. Space is only given back by clear, so the tests follow a region from empty to
 * full and through a fresh start.
 */
#include "engine/ui/text_sprites.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ab {
namespace {

TEST(TextSpriteCache, ADrawOfTheSameLookFindsItsSpriteAndAnyOtherLookDoesNot) {
  TextSpriteCache cache(256, 64);
  // The key's fields are the text, its size, tint, outline tint and style flags, as the cases
  // below name them.
  const TextSpriteKey base{"12.40 KM", 13.2f, 0xff4f5aff, 0, 3};
  ASSERT_NE(cache.add(base, 40, 12, -1, -2), nullptr);
  const std::string sameText = "12.40 KM";  // another string with the same letters
  const TextSprite* found = cache.find({sameText, 13.2f, 0xff4f5aff, 0, 3});
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->dx, -1);
  EXPECT_EQ(found->dy, -2);
  EXPECT_FALSE(found->drawn) << "not in the atlas until the next frame composes it";
  // markDrawn covers what has been added so far, and the entry found earlier sees the change
  // through its pointer. A sprite added afterwards starts undrawn again.
  cache.markDrawn();
  EXPECT_TRUE(found->drawn);
  ASSERT_NE(cache.add({"later", 13.2f, 0xff4f5aff, 0, 3}, 20, 12, 0, 0), nullptr);
  EXPECT_FALSE(cache.find({"later", 13.2f, 0xff4f5aff, 0, 3})->drawn);
  EXPECT_TRUE(cache.find(base)->drawn) << "one composed before stays so";
  struct Case {
    const char* what;
    TextSpriteKey key;
  };
  // Each case differs from the base in exactly one field, so a lookup that leaves a field out of
  // its comparison fails under that field's name.
  const Case others[] = {
      {"other text", {"12.41 KM", 13.2f, 0xff4f5aff, 0, 3}},
      {"other size", {"12.40 KM", 13.3f, 0xff4f5aff, 0, 3}},
      {"other tint", {"12.40 KM", 13.2f, 0xffff5a4f, 0, 3}},
      {"outlined around", {"12.40 KM", 13.2f, 0xff4f5aff, 0xff000000, 3}},
      {"other style flags", {"12.40 KM", 13.2f, 0xff4f5aff, 0, 1}},
  };
  for (const Case& c : others) EXPECT_EQ(cache.find(c.key), nullptr) << c.what;
}

// Sprites never share a texel, keep a free texel to their right and below, and stay inside the
// region; once it is full nothing more is taken until it starts again.
TEST(TextSpriteCache, SpritesPackApartInsideTheRegionUntilItIsFull) {
  const int W = 128, H = 48;
  TextSpriteCache cache(W, H);
  // One cell per texel, holding the index of the sprite that claimed it, or -1 while it is free.
  std::vector<int> owner(W * H, -1);
  std::vector<std::string> texts;
  // The strings are all built before the first add, so the text behind each key neither moves nor
  // dies while the cache is in use.
  for (int i = 0; i < 200; ++i) texts.push_back("t" + std::to_string(i));
  int placed = 0;
  for (int i = 0; i < 200; ++i) {
    // Widths run from 5 to 34 and heights from 6 to 14 in a mixed order: i = 5 gives 5 + 35 % 30 =
    // 10 by 11. Together 200 of them far exceed the region's 6144 texels, so the loop must meet a
    // refusal.
    const int w = 5 + i * 7 % 30, h = 6 + i % 9;
    const TextSprite* s = cache.add({texts[size_t(i)], 10, 1, 0, 0}, w, h, 0, 0);
    if (!s) {
      EXPECT_TRUE(cache.full()) << i;
      break;
    }
    ++placed;
    ASSERT_EQ(s->w, w);
    ASSERT_EQ(s->h, h);
    ASSERT_GE(s->x, 0);
    ASSERT_GE(s->y, 0);
    ASSERT_LE(s->x + w + TextSpriteCache::kPadding, W) << i;
    ASSERT_LE(s->y + h + TextSpriteCache::kPadding, H) << i;
    // The padding is claimed along with the sprite, so a neighbour that touches even the free
    // texel fails.
    for (int y = s->y; y < s->y + h + TextSpriteCache::kPadding; ++y)
      for (int x = s->x; x < s->x + w + TextSpriteCache::kPadding; ++x) {
        ASSERT_EQ(owner[size_t(y * W + x)], -1) << "sprite " << i << " over " << owner[size_t(y * W + x)];
        owner[size_t(y * W + x)] = i;
      }
  }
  EXPECT_GT(placed, 10);
  EXPECT_TRUE(cache.full());
  // Fullness is a state and not a question of size: even a 4 × 4 sprite is refused until clear.
  EXPECT_EQ(cache.add({"more", 10, 1, 0, 0}, 4, 4, 0, 0), nullptr) << "full until cleared";
  EXPECT_NE(cache.find({texts[0], 10, 1, 0, 0}), nullptr) << "what it holds stays usable this frame";
  cache.clear();
  EXPECT_EQ(cache.find({texts[0], 10, 1, 0, 0}), nullptr);
  EXPECT_NE(cache.add({"more", 10, 1, 0, 0}, 4, 4, 0, 0), nullptr);
  // The width alone equals the region's, so adding the padding takes it past the edge even in an
  // almost empty cache.
  EXPECT_EQ(cache.add({"too wide", 10, 1, 0, 0}, W, 4, 0, 0), nullptr) << "no room with its padding";
  EXPECT_FALSE(cache.full()) << "one sprite too big for any shelf does not end the others";
  EXPECT_EQ(TextSpriteCache(0, 0).add({"x", 10, 1, 0, 0}, 4, 4, 0, 0), nullptr) << "no region, no sprites";
}

}  // namespace
}  // namespace ab
