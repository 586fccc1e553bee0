#pragma once
// Draws a scene with OpenGL 3.3: sky and clouds, terrain chunks, meshes, then blended particles
// and trails. Needs a current context (see Window); headless code never creates one.
#include <memory>

namespace ab {

class Scene;

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int terrainTriangles = 0;  // of `triangles`
  int particles = 0;
  int terrainChunks = 0;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles the built-in programs; false (logged) when the driver refuses one.
  bool init();
  // Draws every camera of the scene into the default framebuffer of `width` × `height` px.
  void render(Scene& scene, int width, int height);
  const RenderStats& stats() const { return stats_; }
  // Waits until the GPU has finished every command so far (timing).
  void finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  RenderStats stats_;
};

}  // namespace ab
