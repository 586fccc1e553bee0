/*
 * Packs many meshes into one shared vertex buffer and one index buffer and draws chosen ones with
 * a single call. An upload appends the mesh after the used space and returns its slot; slots are
 * queued in a batch, which is then drawn. Replaced or forgotten meshes leave dead space, counted
 * in indices, until a release finds it over half and resets the arena. A batch queued before a
 * reset must not be drawn after it, since later uploads overwrite from the start.
 */
#include "engine/render/gl/chunk_arena.hpp"

#include <algorithm>
#include <cmath>

namespace ab::gl {

void interleaveLitVertices(const Mesh& m, std::vector<float>& out) {
  out.clear();
  out.reserve(m.positions.size() * kLitVertexFloats);
  for (size_t i = 0; i < m.positions.size(); ++i) {
    // A mesh short of normals or colours gets an up normal or a default colour, so each vertex
    // still fills its ten floats.
    const Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3::up();
    const Color c = i < m.colors.size() ? m.colors[i] : Color{};
    out.insert(out.end(), {m.positions[i].x, m.positions[i].y, m.positions[i].z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
  }
}

void litVertexAttributes() {
  const GLsizei stride = kLitVertexFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
}

float longestEdge(const Mesh& m) {
  float longest = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
    for (size_t k = 0; k < 3; ++k) {
      const Vec3& a = m.positions[m.indices[t + k]];
      const Vec3& c = m.positions[m.indices[t + (k + 1) % 3]];
      // Squared lengths are compared, which leaves a single square root for the end.
      longest = std::max(longest, dot(a - c, a - c));
    }
  return std::sqrt(longest);
}

void ChunkArena::Batch::add(const Slot& s) {
  counts.push_back(s.indexCount);
  // With an index buffer bound, GL reads this pointer as a byte offset: firstIndex 300 becomes
  // 1200.
  offsets.push_back(reinterpret_cast<const void*>(s.firstIndex * sizeof(uint32_t)));
  baseVertices.push_back(s.baseVertex);
}

void ChunkArena::bindAttributes() const {
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
  litVertexAttributes();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_.id());
}

// Grows the buffers (doubling) to hold that much more, keeping what they hold.
void ChunkArena::reserve(size_t vertices, size_t indices) {
  const size_t needVertices = vertices_ + vertices, needIndices = indices_ + indices;
  if (vao_.id() && needVertices <= vertexCapacity_ && needIndices <= indexCapacity_) return;
  if (!vao_.id()) vao_ = makeVertexArray();
  auto grow = [](Buffer& buffer, size_t& capacity, size_t need, size_t used, size_t unit) {
    if (buffer.id() && need <= capacity) return;
    const size_t bigger = std::max(need, capacity * 2);
    Buffer next = makeBuffer();
    // The copy targets are not vertex array state, so resizing leaves the bound array's index
    // buffer alone.
    glBindBuffer(GL_COPY_WRITE_BUFFER, next.id());
    glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(bigger * unit), nullptr, GL_STATIC_DRAW);
    if (buffer.id() && used) {
      glBindBuffer(GL_COPY_READ_BUFFER, buffer.id());
      // Data keeps its offsets in the copy, so existing slots and queued batches stay valid.
      glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0, GLsizeiptr(used * unit));
    }
    buffer = std::move(next);
    capacity = bigger;
  };
  grow(vbo_, vertexCapacity_, needVertices, vertices_, kLitVertexFloats * sizeof(float));
  grow(ebo_, indexCapacity_, needIndices, indices_, sizeof(uint32_t));
  // The vertex array still refers to the replaced buffers until it is pointed at the new ones.
  bindAttributes();
}

const ChunkArena::Slot& ChunkArena::upload(const Mesh& mesh, int64_t frame) {
  Slot& s = slots_[&mesh];
  s.lastUsed = frame;
  if (s.indexCount && s.revision == mesh.revision) return s;
  deadIndices_ += size_t(s.indexCount);  // a changed mesh leaves its old copy behind
  reserve(mesh.positions.size(), mesh.indices.size());
  interleaveLitVertices(mesh, scratch_);
  // The index buffer binding belongs to the vertex array, so this must come before the index write
  // below.
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
  glBufferSubData(GL_ARRAY_BUFFER, GLintptr(vertices_ * kLitVertexFloats * sizeof(float)),
                  GLsizeiptr(scratch_.size() * sizeof(float)), scratch_.data());
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(indices_ * sizeof(uint32_t)),
                  GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data());
  // Indices stay as the mesh numbers them, from 0; baseVertex shifts them at draw time.
  s.baseVertex = GLint(vertices_);
  s.firstIndex = indices_;
  s.indexCount = GLsizei(mesh.indices.size());
  s.longestEdge = longestEdge(mesh);
  s.revision = mesh.revision;
  vertices_ += mesh.positions.size();
  indices_ += mesh.indices.size();
  return s;
}

bool ChunkArena::draw(const Batch& batch) const {
  if (batch.counts.empty()) return false;
  glBindVertexArray(vao_.id());
  glMultiDrawElementsBaseVertex(GL_TRIANGLES, batch.counts.data(), GL_UNSIGNED_INT, batch.offsets.data(),
                                GLsizei(batch.counts.size()), const_cast<GLint*>(batch.baseVertices.data()));
  return true;
}

void ChunkArena::releaseIdle(int64_t frame, int64_t idleFrames) {
  std::erase_if(slots_, [&](const auto& kv) {
    if (frame - kv.second.lastUsed <= idleFrames) return false;
    deadIndices_ += size_t(kv.second.indexCount);
    return true;
  });
  // With 1000 indices in use, 500 dead are kept and 501 trigger the reset; the buffers keep their
  // capacity.
  if (deadIndices_ * 2 <= indices_) return;
  slots_.clear();
  vertices_ = indices_ = deadIndices_ = 0;
}

}  // namespace ab::gl
