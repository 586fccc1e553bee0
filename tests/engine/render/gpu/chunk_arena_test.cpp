// Meshes in the shared chunk buffers, drawn by multi-draws into a real OpenGL 3.3 window (Xvfb in CI).
#include "engine/render/gl/chunk_arena.hpp"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace ab {
namespace {

constexpr int kGrid = 8;  // cells a side, one mesh each
constexpr int kCellPx = 16;
constexpr int kSizePx = kGrid * kCellPx;

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aColor;
out vec4 vColor;
void main() { gl_Position = vec4(aPos, 1.0); vColor = aColor; })";
const char* kFragment = R"(#version 330 core
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; })";

// A square filling grid cell (x, y) in clip space, in `c`; vertices of several squares so the
// arena keeps its base vertices apart.
Mesh cellMesh(int x, int y, Color c) {
  Mesh m;
  const float step = 2.0f / kGrid, x0 = -1 + x * step, y0 = -1 + y * step;
  const uint32_t a = m.addVertex({x0, y0, 0}, Vec3::up(), c), b = m.addVertex({x0 + step, y0, 0}, Vec3::up(), c),
                 d = m.addVertex({x0 + step, y0 + step, 0}, Vec3::up(), c), e = m.addVertex({x0, y0 + step, 0}, Vec3::up(), c);
  m.addTriangle(a, b, d);
  m.addTriangle(a, d, e);
  return m;
}

struct ChunkArenaTest : ::testing::Test {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  gl::Program program;

  void SetUp() override {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window = SDL_CreateWindow("arena", 0, 0, kSizePx, kSizePx, SDL_WINDOW_OPENGL);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    gl = SDL_GL_CreateContext(window);
    ASSERT_NE(gl, nullptr) << SDL_GetError();
    ASSERT_TRUE(program.build("arena test", kVertex, kFragment));
  }
  void TearDown() override {
    program = gl::Program{};
    if (gl) SDL_GL_DeleteContext(gl);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  // Red level (0..255) at the centre of each cell after drawing `batch` on black.
  std::array<int, kGrid * kGrid> draw(const gl::ChunkArena& arena, const gl::ChunkArena::Batch& batch) {
    glViewport(0, 0, kSizePx, kSizePx);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    program.use();
    arena.draw(batch);
    std::vector<uint8_t> px(kSizePx * kSizePx * 4);
    glReadPixels(0, 0, kSizePx, kSizePx, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    std::array<int, kGrid * kGrid> red{};
    for (int y = 0; y < kGrid; ++y)
      for (int x = 0; x < kGrid; ++x)
        red[size_t(y * kGrid + x)] = px[size_t(((y * kCellPx + kCellPx / 2) * kSizePx + x * kCellPx + kCellPx / 2) * 4)];
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    return red;
  }
};

// Every other cell's mesh goes out in one multi-draw, after the buffers grew many times over; a
// changed mesh draws its new shape; after the idle ones are released and the arena starts over,
// the same batch still draws the same cells.
TEST_F(ChunkArenaTest, OneMultiDrawShowsEachQueuedMeshWhereItIs) {
  std::vector<Mesh> meshes;
  for (int i = 0; i < kGrid * kGrid; ++i) meshes.push_back(cellMesh(i % kGrid, i / kGrid, Color{float(i % 2), 0, 0}));
  gl::ChunkArena arena;
  int64_t frame = 1;
  auto batchOf = [&](auto pick) {
    gl::ChunkArena::Batch b;
    for (int i = 0; i < kGrid * kGrid; ++i)
      if (pick(i)) b.add(arena.upload(meshes[size_t(i)], frame));
    return b;
  };
  std::array<int, kGrid * kGrid> expected{};
  for (int i = 0; i < kGrid * kGrid; ++i) expected[size_t(i)] = i % 2 ? 255 : 0;

  for (int i = 0; i < kGrid * kGrid; ++i) arena.upload(meshes[size_t(i)], frame);  // red and black cells
  EXPECT_EQ(draw(arena, batchOf([](int i) { return i % 2 == 1; })), expected);

  // Cell 1 moves onto cell 0's place.
  meshes[1] = cellMesh(0, 0, Color{1, 0, 0});
  meshes[1].markChanged();
  std::array<int, kGrid * kGrid> moved = expected;
  moved[0] = 255;
  moved[1] = 0;
  EXPECT_EQ(draw(arena, batchOf([](int i) { return i % 2 == 1; })), moved);

  // Only the red cells stay in use; the black ones' space is released and the arena starts over.
  frame += 10;
  batchOf([](int i) { return i % 2 == 1; });
  arena.releaseIdle(frame, 5);
  EXPECT_EQ(draw(arena, batchOf([](int i) { return i % 2 == 1; })), moved);
}

}  // namespace
}  // namespace ab
