/*
 * Collects sprites as jobs and vertices, then draws the whole batch in two passes: letters from
 * the atlas into a scratch texture, and the scratch texture back into the atlas. setTarget() comes
 * first, since it drops what is queued; queue() only fills vectors, and flush() does the drawing.
 * GL objects are made on the first flush that has work, inside ready(), and live until release().
 * Once failed_ is set, ready() refuses until release() clears it.
 */
#include "engine/ui/text_sprite_baker.hpp"

#include <epoxy/gl.h>

#include <cstddef>
#include <string>

#include "engine/core/log.hpp"

namespace ab {
namespace {

// Shared by both passes. The three locations must match the attribute pointers set up in ready().
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 Position;
layout(location = 1) in vec2 UV;
layout(location = 2) in vec4 Color;
uniform mat4 Proj;
out vec2 Frag_UV;
out vec4 Frag_Color;
void main() {
  Frag_UV = UV;
  Frag_Color = Color;
  gl_Position = Proj * vec4(Position.xy, 0, 1);
}
)";

// The letters exactly as the interface's own shader draws them to the screen.
constexpr const char* kCompose = R"(#version 330 core
in vec2 Frag_UV;
in vec4 Frag_Color;
uniform sampler2D Texture;
layout(location = 0) out vec4 Out_Color;
void main() { Out_Color = Frag_Color * texture(Texture, Frag_UV.st); }
)";

// Composed colour (times opacity) back to plain colour, texel for texel.
constexpr const char* kCopy = R"(#version 330 core
in vec2 Frag_UV;
uniform sampler2D Texture;
layout(location = 0) out vec4 Out_Color;
void main() {
  vec4 p = texelFetch(Texture, ivec2(floor(Frag_UV)), 0);
  Out_Color = p.a > 0.0 ? vec4(min(p.rgb / p.a, vec3(1.0)), p.a) : vec4(0.0);
}
)";

// Returns 0 on failure, which is never a valid shader name, so link() can test the result
// directly.
GLuint compile(GLenum type, const char* source) {
  const GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[512] = {};
    glGetShaderInfoLog(s, sizeof info, nullptr, info);
    log::error(std::string("ui: a text sprite shader does not compile: ") + info);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint link(const char* fragment) {
  // Both are compiled before either is tested, so errors in both reach the log.
  const GLuint vs = compile(GL_VERTEX_SHADER, kVertex), fs = compile(GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // The program keeps attached shaders alive, so they are only marked here and go away with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    log::error("ui: a text sprite program does not link");
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// The interface's projection: x right and y down from the top-left of a w × h target, or with
// `yUp`, window coordinates of the target as they are.
void ortho(float w, float h, bool yUp, float out[16]) {
  // Only the sign of y differs. For h = 100 without yUp, the scale is -0.02 and the offset 1, so y
  // = 0 maps to 1 and y = 100 to -1; with yUp they are 0.02 and -1, the reverse. The array is
  // column by column, as glUniformMatrix4fv reads it with GL_FALSE.
  const float t = yUp ? h : 0, b = yUp ? 0 : h;
  const float m[16] = {2.0f / w, 0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1, 0, -1, (t + b) / (b - t), 0, 1};
  for (int i = 0; i < 16; ++i) out[i] = m[i];
}

// Corners run round the rectangle from a, the order that drawQuads' indices 0 1 2, 0 2 3 expect.
void quad(std::vector<ImDrawVert>& out, ImVec2 a, ImVec2 c, ImVec2 uvA, ImVec2 uvC) {
  out.push_back({a, uvA, IM_COL32_WHITE});
  out.push_back({ImVec2(c.x, a.y), ImVec2(uvC.x, uvA.y), IM_COL32_WHITE});
  out.push_back({c, uvC, IM_COL32_WHITE});
  out.push_back({ImVec2(a.x, c.y), ImVec2(uvA.x, uvC.y), IM_COL32_WHITE});
}

// The state the bake touches, put back as it was for whoever draws next.
struct SavedState {
  // The element array buffer is not among these because that binding belongs to the vertex array,
  // and the bake binds its own only under vao_.
  GLint drawFbo, readFbo, program, vao, arrayBuffer, activeTexture, texture, viewport[4], scissorBox[4];
  GLint blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha, blendEqRgb, blendEqAlpha;
  GLfloat clear[4];
  GLboolean blend, scissor, depth, cull, stencil;
  SavedState() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFbo);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFbo);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    // The bake binds textures on unit 0 alone, so that unit's binding is the one to remember. The
    // caller's active unit has to be read before this switch.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEqRgb);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEqAlpha);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    blend = glIsEnabled(GL_BLEND);
    scissor = glIsEnabled(GL_SCISSOR_TEST);
    depth = glIsEnabled(GL_DEPTH_TEST);
    cull = glIsEnabled(GL_CULL_FACE);
    stencil = glIsEnabled(GL_STENCIL_TEST);
  }
  // Unit 0 is still active here, so the texture goes back to the unit it was read from; only then
  // is the caller's unit selected again.
  ~SavedState() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawFbo));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFbo));
    glUseProgram(GLuint(program));
    glBindVertexArray(GLuint(vao));
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
    glBindTexture(GL_TEXTURE_2D, GLuint(texture));
    glActiveTexture(GLenum(activeTexture));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    glBlendFuncSeparate(GLenum(blendSrcRgb), GLenum(blendDstRgb), GLenum(blendSrcAlpha), GLenum(blendDstAlpha));
    glBlendEquationSeparate(GLenum(blendEqRgb), GLenum(blendEqAlpha));
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
    set(GL_BLEND, blend);
    set(GL_SCISSOR_TEST, scissor);
    set(GL_DEPTH_TEST, depth);
    set(GL_CULL_FACE, cull);
    set(GL_STENCIL_TEST, stencil);
  }
};

}  // namespace

TextSpriteBaker::~TextSpriteBaker() { release(); }

// Makes no GL calls; ready() later resizes the scratch texture and attaches the new atlas. Queued
// sprites are dropped because their positions belong to the previous region.
void TextSpriteBaker::setTarget(uint32_t atlasTexture, int atlasW, int atlasH, int regionX, int regionY, int regionW,
                                int regionH) {
  atlas_ = atlasTexture;
  atlasW_ = atlasW;
  atlasH_ = atlasH;
  regionX_ = regionX;
  regionY_ = regionY;
  regionW_ = regionW;
  regionH_ = regionH;
  attached_ = 0;  // a new texture may come back under an old name
  jobs_.clear();
  vertices_.clear();
}

// Moves the vertices from sprite to region coordinates, so that sprites share one buffer and one
// draw call. The quads must come as whole groups of four vertices in the corner order of quad(),
// since drawQuads builds indices by position alone.
void TextSpriteBaker::queue(int x, int y, int w, int h, const std::vector<ImDrawVert>& quads) {
  jobs_.push_back({x, y, w, h});
  for (ImDrawVert v : quads) {
    v.pos.x += float(x);
    v.pos.y += float(y);
    vertices_.push_back(v);
  }
}

// Makes or updates whatever the current target needs. It changes bindings freely, so flush() calls
// it only once SavedState has been taken.
bool TextSpriteBaker::ready() {
  if (failed_ || !atlas_ || regionW_ <= 0 || regionH_ <= 0) return false;
  // composeProgram_ stands for the whole group: the programs, buffers and framebuffers are made
  // together, once.
  if (!composeProgram_) {
    composeProgram_ = link(kCompose);
    copyProgram_ = link(kCopy);
    if (!composeProgram_ || !copyProgram_) {
      failed_ = true;
      return false;
    }
    composeProj_ = glGetUniformLocation(composeProgram_, "Proj");
    composeTex_ = glGetUniformLocation(composeProgram_, "Texture");
    copyProj_ = glGetUniformLocation(copyProgram_, "Proj");
    copyTex_ = glGetUniformLocation(copyProgram_, "Texture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array must be bound first: it records the index buffer and the attribute layout,
    // so flush() gets them back by binding vao_ alone.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), (void*)offsetof(ImDrawVert, pos));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), (void*)offsetof(ImDrawVert, uv));
    // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), (void*)offsetof(ImDrawVert, col));
    glGenFramebuffers(1, &scratchFbo_);
    glGenFramebuffers(1, &atlasFbo_);
  }
  // The scratch texture has exactly the region's size and is reallocated only when that changes,
  // not for each new atlas.
  if (scratchW_ != regionW_ || scratchH_ != regionH_) {
    if (!scratch_) glGenTextures(1, &scratch_);
    glBindTexture(GL_TEXTURE_2D, scratch_);
    // There are no mipmap levels, and GL's default minifying filter would leave such a texture
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Finer than the atlas, so that composing rounds once, on the copy, not at every letter.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16, regionW_, regionH_, 0, GL_RGBA, GL_UNSIGNED_SHORT, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, scratchFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scratch_, 0);
    scratchW_ = regionW_;
    scratchH_ = regionH_;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) failed_ = true;
  }
  // Attached again only for another atlas texture; setTarget() and release() zero attached_ to
  // force it.
  if (attached_ != atlas_) {
    glBindFramebuffer(GL_FRAMEBUFFER, atlasFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, atlas_, 0);
    attached_ = atlas_;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) failed_ = true;
  }
  // A failure here is logged once, as later calls return at the top while failed_ is set.
  if (failed_) log::error("ui: text sprites cannot be drawn into the font atlas; texts are drawn letter by letter");
  return !failed_;
}

// An empty queue counts as success and makes no GL calls. On failure the queue is dropped too, so
// the sprites have to be queued again after a release().
bool TextSpriteBaker::flush() {
  if (jobs_.empty()) return true;
  // Taken before ready(), which already changes bindings; its destructor puts the state back on
  // both returns below.
  SavedState saved;
  if (!ready()) {
    jobs_.clear();
    vertices_.clear();
    return false;
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glActiveTexture(GL_TEXTURE0);
  // Uploads v and draws it as two triangles a quad: quad 1 gets indices 4 5 6, 4 6 7. It relies on
  // vao_ and vbo_ being bound, and replaces both buffers' contents, so the two passes can use the
  // same pair.
  auto drawQuads = [&](const std::vector<ImDrawVert>& v) {
    indices_.clear();
    for (uint32_t q = 0; q < v.size() / 4; ++q)
      for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(q * 4 + i);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(ImDrawVert)), v.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint32_t)), indices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_INT, nullptr);
  };
  float proj[16];

  // Compose: each sprite's rectangle cleared, then its letters blended over it as on the screen.
  // The scratch texture's rows run bottom-up like the screen's, so edges fall on the same pixels.
  glBindFramebuffer(GL_FRAMEBUFFER, scratchFbo_);
  // glClear ignores the viewport but obeys the scissor box, which is how each clear stays inside
  // its own sprite.
  glViewport(0, 0, regionW_, regionH_);
  glEnable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  for (const Job& j : jobs_) {
    // The scissor box counts from the bottom while jobs count from the top. In a region 256 high,
    // a job at y = 10 with height 20 gets the box from 226, rows 226 to 245.
    glScissor(j.x, regionH_ - j.y - j.h, j.w, j.h);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Left on, the last job's box would clip the letters of the others.
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Leaves colour times opacity in rgb and coverage in alpha. White at 0.5 over clear gives 0.5
  // and 0.5; a second such layer gives 0.75 and 0.75, which the copy shader divides back to white
  // at 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(composeProgram_);
  ortho(float(regionW_), float(regionH_), false, proj);
  glUniformMatrix4fv(composeProj_, 1, GL_FALSE, proj);
  glUniform1i(composeTex_, 0);
  // The atlas is read in this pass and written in the next, so neither pass samples the texture it
  // draws to.
  glBindTexture(GL_TEXTURE_2D, atlas_);
  drawQuads(vertices_);

  // Copy into the atlas, top row first as the atlas holds its glyphs.
  glBindFramebuffer(GL_FRAMEBUFFER, atlasFbo_);
  glViewport(0, 0, atlasW_, atlasH_);
  // Texels are replaced, not blended, so nothing that was in the rectangle before shows through.
  glDisable(GL_BLEND);
  glUseProgram(copyProgram_);
  // With yUp, y = 0 falls on the texture's first row, which is where the atlas keeps its top.
  ortho(float(atlasW_), float(atlasH_), true, proj);
  glUniformMatrix4fv(copyProj_, 1, GL_FALSE, proj);
  glUniform1i(copyTex_, 0);
  glBindTexture(GL_TEXTURE_2D, scratch_);
  copies_.clear();
  const float h = float(regionH_);
  for (const Job& j : jobs_) {
    // Texture coordinates are in texels for texelFetch, with v running downwards to undo the
    // scratch texture's bottom-up rows. With the region 256 high, y = 10 and height 20, v goes
    // from 246 to 226; the first row samples at 245.5, whose floor is 245, the sprite's top row.
    const float x0 = float(regionX_ + j.x), y0 = float(regionY_ + j.y);
    quad(copies_, ImVec2(x0, y0), ImVec2(x0 + float(j.w), y0 + float(j.h)), ImVec2(float(j.x), h - float(j.y)),
         ImVec2(float(j.x + j.w), h - float(j.y + j.h)));
  }
  drawQuads(copies_);
  jobs_.clear();
  vertices_.clear();
  return true;
}

// Zeroing the names makes a second call harmless, such as the destructor's after an explicit
// release, and lets the next flush build afresh. The target from setTarget() is kept.
void TextSpriteBaker::release() {
  // Only with the context that made them current; a context already gone took them with it.
  if (composeProgram_) glDeleteProgram(composeProgram_);
  if (copyProgram_) glDeleteProgram(copyProgram_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (scratch_) glDeleteTextures(1, &scratch_);
  if (scratchFbo_) glDeleteFramebuffers(1, &scratchFbo_);
  if (atlasFbo_) glDeleteFramebuffers(1, &atlasFbo_);
  composeProgram_ = copyProgram_ = vao_ = vbo_ = ibo_ = scratch_ = scratchFbo_ = atlasFbo_ = attached_ = 0;
  scratchW_ = scratchH_ = 0;
  failed_ = false;
  jobs_.clear();
  vertices_.clear();
}

}  // namespace ab
