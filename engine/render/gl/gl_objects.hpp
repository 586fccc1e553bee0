#pragma once
// RAII owners of GL objects. Internal to engine/render/gl; only made with a current context.
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/math/mat4.hpp"

namespace ab::gl {

template <void (*Delete)(GLuint)>
class Handle {
 public:
  Handle() = default;
  explicit Handle(GLuint id) : id_(id) {}
  ~Handle() { reset(); }
  Handle(Handle&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  Handle& operator=(Handle&& o) noexcept {
    if (this != &o) {
      reset();
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  GLuint id() const { return id_; }
  void reset() {
    if (id_) Delete(id_);
    id_ = 0;
  }

 private:
  GLuint id_ = 0;
};

inline void deleteBuffer(GLuint id) { glDeleteBuffers(1, &id); }
inline void deleteVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
inline void deleteProgram(GLuint id) { glDeleteProgram(id); }

using Buffer = Handle<deleteBuffer>;
using VertexArray = Handle<deleteVertexArray>;

inline Buffer makeBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return Buffer(id);
}
inline VertexArray makeVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return VertexArray(id);
}

class Program {
 public:
  // Logs the compiler's message and stays invalid on failure.
  bool build(const char* name, const char* vertexSource, const char* fragmentSource);
  bool valid() const { return handle_.id() != 0; }
  GLuint id() const { return handle_.id(); }
  void use() const { glUseProgram(handle_.id()); }
  // Looked up once per name: the driver's own look-up is a string search, and a frame sets
  // uniforms thousands of times.
  GLint uniform(const char* name) const;
  void set(const char* name, float v) const { glUniform1f(uniform(name), v); }
  void set(const char* name, int v) const { glUniform1i(uniform(name), v); }
  void set(const char* name, const Vec3& v) const { glUniform3f(uniform(name), v.x, v.y, v.z); }
  void set(const char* name, const Color& c) const { glUniform4f(uniform(name), c.r, c.g, c.b, c.a); }
  void set(const char* name, const Mat4& m) const { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, m.m); }
  // Every global shader parameter that this program declares.
  void applyGlobals() const;

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  Handle<deleteProgram> handle_;
  mutable std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> locations_;
};

}  // namespace ab::gl
