#pragma once
// Meshes that share one program and one model matrix (terrain chunks), kept in one vertex and one
// index buffer so that any set of them goes out as a single multi-draw: under a software
// rasteriser each draw call costs several microseconds of set-up on top of its triangles.
// Internal to engine/render/gl; only used with a current context.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/gl_objects.hpp"
#include "engine/render/mesh.hpp"

namespace ab::gl {

class ChunkArena {
 public:
  struct Slot {
    GLint baseVertex = 0;
    size_t firstIndex = 0;
    GLsizei indexCount = 0;
    float longestEdge = 0;  // m, of any triangle, in the mesh's own frame
    uint64_t revision = 0;
    int64_t lastUsed = 0;
  };
  // Draws queued for one multi-draw, in order.
  struct Batch {
    std::vector<GLsizei> counts;
    std::vector<const void*> offsets;
    std::vector<GLint> baseVertices;
    void clear() {
      counts.clear();
      offsets.clear();
      baseVertices.clear();
    }
    void add(const Slot& s);
  };

  // `mesh` in the arena as of its current revision, uploaded when new or changed.
  const Slot& upload(const Mesh& mesh, int64_t frame);
  // Draws the batch's meshes with the current program; false when it is empty.
  bool draw(const Batch& batch) const;
  // Forgets meshes not drawn for more than `idleFrames`; once their space outweighs the live one,
  // the arena starts over and the live meshes upload again on their next draw.
  void releaseIdle(int64_t frame, int64_t idleFrames);

 private:
  void reserve(size_t vertices, size_t indices);
  void bindAttributes() const;

  VertexArray vao_;
  Buffer vbo_, ebo_;
  size_t vertices_ = 0, indices_ = 0;  // in use, dead space included
  size_t vertexCapacity_ = 0, indexCapacity_ = 0;
  size_t deadIndices_ = 0;
  std::unordered_map<const Mesh*, Slot> slots_;
  std::vector<float> scratch_;
};

// The interleaved vertex layout every lit mesh uploads: position, normal, colour (10 floats).
inline constexpr int kLitVertexFloats = 10;
void interleaveLitVertices(const Mesh& m, std::vector<float>& out);
// Binds attributes 0..2 of the current vertex array to that layout in the current array buffer.
void litVertexAttributes();
// The longest triangle edge of `m` (m).
float longestEdge(const Mesh& m);

}  // namespace ab::gl
