#pragma once
// Triangle meshes on the CPU: positions, normals, vertex colours, indices. Built in code
// (mesh_builder.hpp) and shared between renderers; the GL side uploads a copy once per revision.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/mat4.hpp"

namespace ab {

struct Bounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
};

struct Mesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Color> colors;
  std::vector<uint32_t> indices;  // triangles, clockwise seen from the front (left-handed)

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  Bounds bounds() const;

  // Adds a vertex and returns its index.
  uint32_t addVertex(const Vec3& p, const Vec3& n, const Color& c);
  void addTriangle(uint32_t a, uint32_t b, uint32_t c);
  // Appends `other` moved by `m` (normals turned by m's rotation part).
  void append(const Mesh& other, const Mat4& m = Mat4::identity());
  void setColor(const Color& c);
  // Smooth normals from the triangles (area-weighted).
  void recalculateNormals();

  // Unique across all meshes ever made, renewed by every change the GPU should see, so a
  // mesh that reuses a freed one's address is never mistaken for it.
  uint64_t revision = nextMeshRevision();
  void markChanged() { revision = nextMeshRevision(); }
  static uint64_t nextMeshRevision();
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace ab
