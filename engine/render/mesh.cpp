/*
 * Grows, moves, recolours and measures triangle meshes held as parallel vertex arrays plus
 * indices. Whole-mesh edits renew the revision themselves; after addVertex() or addTriangle() on a
 * mesh already uploaded, the caller must call markChanged().
 */
#include "engine/render/mesh.hpp"

#include <algorithm>

namespace ab {

uint64_t Mesh::nextMeshRevision() {
  static uint64_t counter = 0;
  return ++counter;
}

Bounds Mesh::bounds() const {
  if (positions.empty()) return {};
  // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it.
  Bounds b{positions[0], positions[0]};
  for (const Vec3& p : positions)
    for (int i = 0; i < 3; ++i) {
      b.min[i] = std::min(b.min[i], p[i]);
      b.max[i] = std::max(b.max[i], p[i]);
    }
  return b;
}

uint32_t Mesh::addVertex(const Vec3& p, const Vec3& n, const Color& c) {
  positions.push_back(p);
  normals.push_back(n);
  colors.push_back(c);
  return static_cast<uint32_t>(positions.size() - 1);
}

void Mesh::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices.insert(indices.end(), {a, b, c});
}

void Mesh::append(const Mesh& other, const Mat4& m) {
  // Taken before any vertex is added: with 4 vertices present, the other mesh's index 2 becomes 6.
  // The other mesh must not be this one, since its arrays are read while these grow.
  const uint32_t base = static_cast<uint32_t>(positions.size());
  for (size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(m.transformPoint(other.positions[i]));
    normals.push_back(i < other.normals.size() ? m.transformDirection(other.normals[i]).normalized() : Vec3::up());
    colors.push_back(i < other.colors.size() ? other.colors[i] : Color{});
  }
  for (uint32_t idx : other.indices) indices.push_back(base + idx);
  markChanged();
}

void Mesh::setColor(const Color& c) {
  colors.assign(positions.size(), c);
  markChanged();
}

void Mesh::recalculateNormals() {
  normals.assign(positions.size(), Vec3{});
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    // Clockwise front faces in a left-handed frame: this cross product points out of the front.
    Vec3 n = cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) n = n.normalized();
  markChanged();
}

}  // namespace ab
