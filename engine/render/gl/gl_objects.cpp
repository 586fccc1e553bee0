/*
 * Compiles and links shader programs and sets their uniforms. A build compiles both stages, links
 * them and takes ownership of the result only on success, logging the driver's message otherwise.
 * Uniform locations are then cached by name until the next successful build, and the global
 * parameters go through the same cache.
 */
#include "engine/render/gl/gl_objects.hpp"

#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/shader_globals.hpp"

namespace ab::gl {

namespace {
GLuint compile(const char* name, GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The extra byte keeps the text terminated even when the reported length is 0.
    std::vector<char> text(size_t(len) + 1);
    glGetShaderInfoLog(s, len, nullptr, text.data());
    log::error(std::string("render: shader '") + name + "' does not compile: " + text.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

bool Program::build(const char* name, const char* vs, const char* fs) {
  GLuint v = compile(name, GL_VERTEX_SHADER, vs), f = compile(name, GL_FRAGMENT_SHADER, fs);
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // An attached shader is only marked for deletion here and goes when the program does.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetProgramInfoLog(p, sizeof text - 1, nullptr, text);
    log::error(std::string("render: shader '") + name + "' does not link: " + text);
    glDeleteProgram(p);
    return false;
  }
  handle_ = Handle<deleteProgram>(p);
  // Cached locations belong to the program just replaced.
  locations_.clear();
  return true;
}

GLint Program::uniform(const char* name) const {
  const std::string_view key(name);
  if (auto it = locations_.find(key); it != locations_.end()) return it->second;
  const GLint loc = glGetUniformLocation(handle_.id(), name);
  // A name the program lacks is cached as −1 too, so the driver is asked only once.
  locations_.emplace(std::string(key), loc);
  return loc;
}

void Program::applyGlobals() const {
  // glUniform writes to the current program, so use() must come first.
  Shader::forEachGlobal([this](const std::string& name, const Vec4& v, bool isVector) {
    GLint loc = uniform(name.c_str());
    if (loc < 0) return;
    if (isVector) glUniform4f(loc, v.x, v.y, v.z, v.w);
    else glUniform1f(loc, v.x);
  });
}

}  // namespace ab::gl
