#include "engine/render/world_matrix_cache.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"

namespace ab {
namespace {

bool sameBits(const Mat4& a, const Mat4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

class WorldMatrixCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.registerScene(0, "test", [](Scene&) {});
    engine.loadScene(0);
    engine.step();
  }
  // A chain of `depth` entities under `parent`, each turned, moved and scaled a little.
  std::vector<Entity*> chain(Entity* parent, int depth, float seed) {
    std::vector<Entity*> out;
    for (int i = 0; i < depth; ++i) {
      Entity* e = engine.scene().createEntity("part", parent);
      e->transform().setLocalPosition({seed + i * 1.7f, -0.3f * i, 2.1f + seed});
      e->transform().setLocalEulerAngles({11.0f * i + seed, 23.0f - seed, 7.0f * i});
      e->transform().setLocalScale({1.0f + 0.1f * i, 1, 0.9f});
      out.push_back(e);
      parent = e;
    }
    return out;
  }
  Engine engine;
};

// Models whose leaves outnumber the slots, looked up in list order and then shuffled, give what
// each transform works out on its own, bit for bit.
TEST_F(WorldMatrixCacheTest, MatchesLocalToWorldExactly) {
  std::vector<Entity*> drawn;
  for (int model = 0; model < 3; ++model) {
    Entity* root = engine.scene().createEntity("model");
    root->transform().setPosition({100.0f * model, 2000, -50});
    root->transform().setEulerAngles({5, 30.0f * model, -12});
    std::vector<Entity*> body = chain(root, 3, float(model));
    drawn.insert(drawn.end(), body.begin(), body.end());
    for (int leaf = 0; leaf < 20; ++leaf) {
      std::vector<Entity*> part = chain(body[size_t(leaf % 3)], 1 + leaf % 2, 0.37f * leaf);
      drawn.insert(drawn.end(), part.begin(), part.end());
    }
  }
  WorldMatrixCache cache;
  for (Entity* e : drawn) EXPECT_TRUE(sameBits(cache.of(e->transform()), e->transform().localToWorld()));
  for (size_t i = 0; i < drawn.size(); ++i) {
    Entity* e = drawn[(i * 37) % drawn.size()];
    EXPECT_TRUE(sameBits(cache.of(e->transform()), e->transform().localToWorld()));
  }
}

// Clearing forgets the ancestors, so a model moved between frames is drawn where it now is.
TEST_F(WorldMatrixCacheTest, ClearPicksUpMovedAncestors) {
  Entity* root = engine.scene().createEntity("model");
  std::vector<Entity*> parts = chain(root, 3, 1);
  WorldMatrixCache cache;
  const Mat4 before = cache.of(parts.back()->transform());
  root->transform().setPosition({0, 500, 0});
  cache.clear();
  const Mat4 after = cache.of(parts.back()->transform());
  EXPECT_FALSE(sameBits(before, after));
  EXPECT_TRUE(sameBits(after, parts.back()->transform().localToWorld()));
}

}  // namespace
}  // namespace ab
