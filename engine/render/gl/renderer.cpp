#include "engine/render/gl/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_lists.hpp"
#include "engine/render/frustum.hpp"
#include "engine/render/gl/gl_objects.hpp"
#include "engine/render/gl/shader_sources.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/sea_ring.hpp"
#include "engine/render/shader_globals.hpp"
#include "engine/render/sky.hpp"
#include "engine/render/sky_dome.hpp"
#include "engine/render/terrain_renderer.hpp"
#include "engine/render/trail_renderer.hpp"

namespace ab {

namespace {

// GPU copies not drawn for this many frames are released (their mesh is likely gone).
constexpr int64_t kGpuMeshIdleFrames = 120;
constexpr float kSeaPlaneSize = 200000;  // m, reaches past any far plane
const Color kDefaultSunColor = Color::hex(0xFFF4E0);
const Color kDefaultAmbient = Color::hex(0x6F7F94);
// Meshes whose bounding sphere covers less than this radius on screen are left out: at that size
// they would light a pixel at most.
constexpr float kMinScreenRadiusPx = 0.5f;
constexpr float kSqrt2 = 1.41421356f;  // a square billboard's corner from its centre, per half side

struct GpuMesh {
  gl::VertexArray vao;
  gl::Buffer vbo, ebo;
  GLsizei indexCount = 0;
  uint64_t revision = 0;
  int64_t lastUsed = 0;
  Vec3 centre;  // bounding sphere in the mesh's own frame
  float radius = 0;
  Vec3 halfSize;  // of the bounding box around centre, in the mesh's own frame
  float longestEdge = 0;  // m, of any triangle, in the mesh's own frame
};

struct BillboardVertex {
  Vec3 pos;
  float u, v;
  Color color;
};

struct BillboardBatch {
  GLint first = 0;
  GLsizei count = 0;
  bool additive = false;
  float distance = 0;
  float reach = 0;  // m from the camera to the batch's farthest point
};

// What one camera sees, for leaving out what it cannot.
struct View {
  Frustum frustum;
  Vec3 cameraPos;
  float pixelsPerMetreAtOne = 1;  // on-screen px of 1 m seen from 1 m away

  bool seesSphere(const Vec3& centre, float radius) const { return frustum.intersectsSphere(centre, radius); }
  bool bigEnough(const Vec3& centre, float radius) const {
    const float d = distance(centre, cameraPos);
    return d <= radius || radius * pixelsPerMetreAtOne >= kMinScreenRadiusPx * d;
  }
};

struct OpaqueDraw {
  GpuMesh* mesh;
  const Material* material;
  Mat4 model;
  uint32_t program;  // litKey: draws of one mesh share an instanced draw only with the same program
};

struct InstanceData {
  Mat4 model;
  Color tint, glow;
};

// Copies of one mesh drawn together, their instance data from `first` in the instance buffer.
struct InstanceGroup {
  GpuMesh* mesh;
  const Material* material;
  size_t first;
  GLsizei count;
  uint32_t program;  // litKey
};

// The lit program a material needs, as bits; `nearOnly` when all it draws lies short of the band
// where the fog blends the world into the backdrop.
constexpr uint32_t kInstancedBit = 1u << 5;
constexpr uint32_t kVertexHazeBit = 1u << 6;
// `vertexHaze` when its triangles are fine enough for the haze to be worked out per vertex.
uint32_t litKey(const Material& m, bool nearOnly, bool vertexHaze = false) {
  return uint32_t(m.useVertexColors) | uint32_t(m.lit) << 1 | uint32_t(m.fog) << 2 | uint32_t(m.doubleSided) << 3 |
         uint32_t(m.fog && nearOnly) << 4 | (m.fog && vertexHaze ? kVertexHazeBit : 0);
}
gl::shaders::LitVariant litVariant(uint32_t key) {
  gl::shaders::LitVariant v;
  v.vertexColors = key & 1;
  v.lit = key & 2;
  v.fog = key & 4;
  v.twoSided = key & 8;
  v.nearOnly = key & 16;
  v.instanced = key & kInstancedBit;
  v.vertexShaded = key & kVertexHazeBit;
  return v;
}

// A program and the camera pass whose frame uniforms it last received.
struct PassProgram {
  gl::Program program;
  uint64_t pass = 0;
  bool tried = false;  // built (or refused) already
};

struct TransparentDraw {
  float distance;
  MeshRenderer* renderer;
  const Mesh* mesh;  // the level drawn
  Mat4 model;
  bool nearOnly;
};

struct ChunkDraw {
  GpuMesh* mesh;
  uint32_t program;  // litKey
  float distance;    // m from the camera to the chunk's nearest point
};

struct FrameUniforms {
  Mat4 viewProj;
  Vec3 cameraPos;
  Vec3 right, up;
  Color fogColor;
  float fogEnd = 1;
  const Sky* sky = nullptr;
  // Something whose every point lies within this of the camera never reaches the fog's far band.
  bool nearOnly(float reach) const { return reach <= gl::shaders::kFogEdgeStart * fogEnd; }
  bool fineForVertexHaze(float longestEdge) const { return longestEdge <= gl::shaders::kVertexHazeEdge * fogEnd; }
  Vec3 sunDir{0, -1, 0};
  Color sunColor = kDefaultSunColor;
  Color ambient = kDefaultAmbient;
};

}  // namespace

struct Renderer::Impl {
  // Lit programs by litKey (with kInstancedBit), built on first use.
  std::unordered_map<uint32_t, PassProgram> litPrograms;
  PassProgram skyGradient, skyBelow, skyClear, skyClouds;
  PassProgram billboards[3];  // by billboardIndex
  gl::Buffer instanceVbo;
  size_t instanceCapacity = 0;
  gl::VertexArray billboardVao;
  gl::Buffer billboardVbo;
  size_t billboardCapacity = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  Mesh seaPlane;
  Mesh domeAbove, domeBelow;
  int64_t frame = 0;
  uint64_t pass = 0;  // camera passes so far, so each program takes a pass's uniforms once
  const FrameUniforms* passUniforms = nullptr;
  GLuint currentProgram = 0;
  int cullOff = -1;  // the face culling last set: 1 off, 0 on, -1 unknown
  std::vector<BillboardVertex> vertices;
  std::vector<BillboardBatch> batches;
  // Per-frame scratch, kept to spare the allocations.
  std::vector<Camera*> cameras;
  std::vector<TransparentDraw> transparent;
  std::vector<OpaqueDraw> opaque;
  std::vector<InstanceData> instances;
  std::vector<InstanceGroup> groups;
  std::vector<ChunkDraw> chunks;
  std::vector<TrailPoint> line;

  // Billboard programs: fogged to the far band, fogged short of it, additive (unfogged).
  static int billboardIndex(bool additive, bool nearOnly) { return additive ? 2 : nearOnly ? 1 : 0; }

  bool build(PassProgram& p, const char* name, const char* vertex, const std::string& fragment) {
    p.tried = true;
    return p.program.build(name, vertex, fragment.c_str());
  }

  PassProgram& litProgram(uint32_t key) {
    PassProgram& p = litPrograms[key];
    if (!p.tried) {
      const bool instanced = key & kInstancedBit;
      const gl::shaders::LitVariant v = litVariant(key);
      build(p, instanced ? "lit instanced" : "lit", gl::shaders::litVertex(v).c_str(), gl::shaders::litFragment(v));
    }
    return p;
  }

  // Makes `p` current with this camera pass's uniforms; false when it did not build.
  bool use(PassProgram& p) {
    if (!p.program.valid()) return false;
    if (currentProgram != p.program.id()) {
      p.program.use();
      currentProgram = p.program.id();
    }
    if (p.pass != pass) {
      p.pass = pass;
      p.program.set("uViewProj", passUniforms->viewProj);
      setWorldUniforms(p.program, *passUniforms);
      p.program.applyGlobals();
    }
    return true;
  }

  void setCulling(bool doubleSided) {
    if (int(doubleSided) == cullOff) return;
    cullOff = int(doubleSided);
    if (doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
  }

  GpuMesh& upload(const Mesh& m) {
    GpuMesh& g = meshes[&m];
    g.lastUsed = frame;
    if (g.vao.id() && g.revision == m.revision) return g;
    if (!g.vao.id()) {
      g.vao = gl::makeVertexArray();
      g.vbo = gl::makeBuffer();
      g.ebo = gl::makeBuffer();
    }
    std::vector<float> data;
    data.reserve(m.positions.size() * 10);
    for (size_t i = 0; i < m.positions.size(); ++i) {
      Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3::up();
      Color c = i < m.colors.size() ? m.colors[i] : Color{};
      data.insert(data.end(), {m.positions[i].x, m.positions[i].y, m.positions[i].z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
    }
    glBindVertexArray(g.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo.id());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 10 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    g.indexCount = GLsizei(m.indices.size());
    g.revision = m.revision;
    const Bounds b = m.bounds();
    g.centre = b.center();
    g.radius = b.size().length() * 0.5f;
    g.halfSize = b.size() * 0.5f;
    float longest = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
      for (size_t k = 0; k < 3; ++k) {
        const Vec3& a = m.positions[m.indices[t + k]];
        const Vec3& c = m.positions[m.indices[t + (k + 1) % 3]];
        longest = std::max(longest, dot(a - c, a - c));
      }
    g.longestEdge = std::sqrt(longest);
    return g;
  }

  void releaseIdle() {
    std::erase_if(meshes, [this](const auto& kv) { return frame - kv.second.lastUsed > kGpuMeshIdleFrames; });
  }

  void drawMesh(const Mesh& mesh, const Mat4& model, const Material& mat, bool nearOnly, RenderStats& stats) {
    if (mesh.indices.empty()) return;
    drawUploaded(upload(mesh), model, mat, litKey(mat, nearOnly), stats);
  }

  void drawUploaded(GpuMesh& g, const Mat4& model, const Material& mat, uint32_t key, RenderStats& stats) {
    PassProgram& p = litProgram(key);
    if (!use(p)) return;
    p.program.set("uModel", model);
    p.program.set("uColor", mat.color);
    p.program.set("uEmissive", mat.emissive);
    setCulling(mat.doubleSided);
    glBindVertexArray(g.vao.id());
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += g.indexCount / 3;
  }

  // Opaque meshes: one draw for a lone copy, one instanced draw for every copy of a mesh that
  // shares the program (the parts of aircraft of one type, bullets). Sorted by program first, so
  // each program is switched to once.
  void drawOpaque(RenderStats& stats) {
    std::stable_sort(opaque.begin(), opaque.end(), [](const OpaqueDraw& a, const OpaqueDraw& b) {
      return a.program != b.program ? a.program < b.program : a.mesh < b.mesh;
    });
    instances.clear();
    groups.clear();
    for (size_t i = 0; i < opaque.size();) {
      size_t end = i + 1;
      while (end < opaque.size() && opaque[end].mesh == opaque[i].mesh && opaque[end].program == opaque[i].program) ++end;
      if (end - i == 1) {
        drawUploaded(*opaque[i].mesh, opaque[i].model, *opaque[i].material, opaque[i].program, stats);
      } else {
        groups.push_back({opaque[i].mesh, opaque[i].material, instances.size(), GLsizei(end - i), opaque[i].program});
        for (size_t k = i; k < end; ++k)
          instances.push_back({opaque[k].model, opaque[k].material->color, opaque[k].material->emissive});
      }
      i = end;
    }
    if (groups.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo.id());
    if (instances.size() > instanceCapacity) {
      instanceCapacity = instances.size() * 2;
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity * sizeof(InstanceData)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(instances.size() * sizeof(InstanceData)), instances.data());
    const GLsizei stride = sizeof(InstanceData);
    for (const InstanceGroup& g : groups) {
      if (!use(litProgram(g.program | kInstancedBit))) continue;
      setCulling(g.material->doubleSided);
      glBindVertexArray(g.mesh->vao.id());
      const size_t base = g.first * sizeof(InstanceData);
      for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(3 + c);
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + c * 4 * sizeof(float)));
        glVertexAttribDivisor(3 + c, 1);
      }
      glEnableVertexAttribArray(7);
      glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(InstanceData, tint)));
      glVertexAttribDivisor(7, 1);
      glEnableVertexAttribArray(8);
      glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(InstanceData, glow)));
      glVertexAttribDivisor(8, 1);
      glDrawElementsInstanced(GL_TRIANGLES, g.mesh->indexCount, GL_UNSIGNED_INT, nullptr, g.count);
      ++stats.drawCalls;
      stats.triangles += g.mesh->indexCount / 3 * g.count;
    }
  }

  // The haze and the world past the geometry, shared by every program that fogs.
  static void setWorldUniforms(const gl::Program& p, const FrameUniforms& f) {
    const Sky& sky = *f.sky;
    p.set("uCameraPos", f.cameraPos);
    p.set("uFogColor", Vec3{f.fogColor.r, f.fogColor.g, f.fogColor.b});
    p.set("uFogEnd", f.fogEnd);
    p.set("uFogHeight", sky.fogHeight);
    const float above = std::max(f.cameraPos.y - sky.seaLevel, 0.0f);
    p.set("uHazeAtCamera", sky.fogHeight > 0 ? std::exp(-above / sky.fogHeight) : 1.0f);
    p.set("uZenith", Vec3{sky.zenith.r, sky.zenith.g, sky.zenith.b});
    p.set("uSea", sky.seaBeyond ? 1 : 0);
    p.set("uSeaColor", Vec3{sky.sea.r, sky.sea.g, sky.sea.b});
    p.set("uSeaLevel", sky.seaLevel);
    p.set("uLand", sky.landBeyond ? 1 : 0);
    p.set("uLandColor", Vec3{sky.land.r, sky.land.g, sky.land.b});
    p.set("uCoast", Vec3{sky.coastNormal.x, sky.coastNormal.y, sky.coastOffset});
    p.set("uSunDir", f.sunDir);
    p.set("uSunColor", Vec3{f.sunColor.r, f.sunColor.g, f.sunColor.b});
    p.set("uAmbient", Vec3{f.ambient.r, f.ambient.g, f.ambient.b});
  }

  void addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& ca, const Color& cb,
               const Color& cc, const Color& cd, float v0, float v1) {
    // Two triangles; u runs across (−1..1) so the fragment shader can soften the edges.
    vertices.push_back({a, -1, v0, ca});
    vertices.push_back({b, 1, v0, cb});
    vertices.push_back({c, 1, v1, cc});
    vertices.push_back({a, -1, v0, ca});
    vertices.push_back({c, 1, v1, cc});
    vertices.push_back({d, -1, v1, cd});
  }

  void collectParticles(ParticleSystem& ps, const FrameUniforms& f, const View& view, RenderStats& stats) {
    BillboardBatch batch{GLint(vertices.size()), 0, ps.additive, distance(ps.transform().position(), f.cameraPos)};
    for (const Particle& p : ps.particles()) {
      float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
      float half = p.size * (1 + (ps.endSizeFactor - 1) * life) * 0.5f;
      Color c = ps.colorAt(life);
      Vec3 w = ps.worldPosition(p);
      if (!view.seesSphere(w, half * kSqrt2)) continue;
      batch.reach = std::max(batch.reach, distance(w, f.cameraPos) + half * kSqrt2);
      Vec3 r = f.right * half, u = f.up * half;
      vertices.push_back({w - r - u, -1, -1, c});
      vertices.push_back({w + r - u, 1, -1, c});
      vertices.push_back({w + r + u, 1, 1, c});
      vertices.push_back({w - r - u, -1, -1, c});
      vertices.push_back({w + r + u, 1, 1, c});
      vertices.push_back({w - r + u, -1, 1, c});
    }
    stats.particles += ps.particleCount();
    batch.count = GLsizei(vertices.size()) - batch.first;
    if (batch.count > 0) batches.push_back(batch);
  }

  void collectTrail(TrailRenderer& tr, const FrameUniforms& f, const View& view) {
    const auto& pts = tr.points();
    if (pts.empty()) return;
    // The newest end follows the entity so the ribbon never lags behind it.
    line.clear();
    if (tr.emitting) line.push_back(TrailPoint{tr.transform().position(), 0});
    line.insert(line.end(), pts.rbegin(), pts.rend());
    if (line.size() < 2) return;
    Vec3 lo = line.front().position, hi = lo;
    for (const TrailPoint& p : line) {
      lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y), std::min(lo.z, p.position.z)};
      hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y), std::max(hi.z, p.position.z)};
    }
    const float halfWidth = std::max(std::abs(tr.startWidth), std::abs(tr.endWidth)) * 0.5f;
    const float radius = (hi - lo).length() * 0.5f + halfWidth;
    if (!view.seesSphere((lo + hi) * 0.5f, radius)) return;
    BillboardBatch batch{GLint(vertices.size()), 0, false, distance(line.front().position, f.cameraPos),
                         distance((lo + hi) * 0.5f, f.cameraPos) + radius};
    auto side = [&](size_t i) {
      Vec3 along = (i + 1 < line.size() ? line[i + 1].position - line[i].position
                                        : line[i].position - line[i - 1].position);
      Vec3 s = cross(along, line[i].position - f.cameraPos).normalized();
      float life = std::clamp(line[i].age / std::max(tr.lifetime, 1e-3f), 0.0f, 1.0f);
      return s * (tr.widthAt(life) * 0.5f);
    };
    auto color = [&](size_t i) {
      return lerp(tr.startColor, tr.endColor, std::clamp(line[i].age / std::max(tr.lifetime, 1e-3f), 0.0f, 1.0f));
    };
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      Vec3 s0 = side(i), s1 = side(i + 1);
      Color c0 = color(i), c1 = color(i + 1);
      addQuad(line[i].position - s0, line[i].position + s0, line[i + 1].position + s1, line[i + 1].position - s1, c0,
              c0, c1, c1, 0, 0);
    }
    batch.count = GLsizei(vertices.size()) - batch.first;
    batches.push_back(batch);
  }

  void drawBillboards(RenderStats& stats) {
    if (vertices.empty()) return;
    glBindVertexArray(billboardVao.id());
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo.id());
    if (vertices.size() > billboardCapacity) {
      billboardCapacity = vertices.size() * 2;
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(billboardCapacity * sizeof(BillboardVertex)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size() * sizeof(BillboardVertex)), vertices.data());
    std::stable_sort(batches.begin(), batches.end(), [](auto& a, auto& b) { return a.distance > b.distance; });
    setCulling(true);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    for (const BillboardBatch& b : batches) {
      if (!use(billboards[billboardIndex(b.additive, passUniforms->nearOnly(b.reach))])) continue;
      if (b.additive) glBlendFunc(GL_ONE, GL_ONE);
      else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDrawArrays(GL_TRIANGLES, b.first, b.count);
      ++stats.drawCalls;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::init() {
  Impl& r = *impl_;
  namespace sh = gl::shaders;
  // The programs of the common materials are built now, so a driver that refuses them says so at
  // start; the rarer lit variants follow on first use.
  const Material plain;
  bool ok = true;
  for (bool nearOnly : {false, true})
    for (uint32_t instanced : {0u, kInstancedBit}) ok = r.litProgram(litKey(plain, nearOnly) | instanced).program.valid() && ok;
  ok = r.build(r.skyGradient, "sky gradient", sh::kSkyDomeVertex, sh::kSkyGradientFragment) && ok;
  ok = r.build(r.skyBelow, "sky below", sh::kSkyDomeVertex, sh::kSkyBelowFragment) && ok;
  ok = r.build(r.skyClear, "sky", sh::kSkyDomeVertex, sh::skyFragment(false)) && ok;
  ok = r.build(r.skyClouds, "sky clouds", sh::kSkyDomeVertex, sh::skyFragment(true)) && ok;
  for (int i = 0; i < 3; ++i)
    ok = r.build(r.billboards[i], "billboard", sh::kBillboardVertex, sh::billboardFragment(i == 2, i == 1)) && ok;
  r.billboardVao = gl::makeVertexArray();
  r.billboardVbo = gl::makeBuffer();
  r.instanceVbo = gl::makeBuffer();
  glBindVertexArray(r.billboardVao.id());
  glBindBuffer(GL_ARRAY_BUFFER, r.billboardVbo.id());
  const GLsizei stride = sizeof(BillboardVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BillboardVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BillboardVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BillboardVertex, color)));
  r.seaPlane = makeBox({kSeaPlaneSize, 0.01f, kSeaPlaneSize});
  const Mesh dome = makeSkyDome();
  r.domeAbove = skyDomeHalf(dome, true);
  r.domeBelow = skyDomeHalf(dome, false);
  glBindVertexArray(0);
  return ok;
}

void Renderer::finish() { glFinish(); }

void Renderer::render(Scene& scene, int width, int height) {
  Impl& r = *impl_;
  stats_ = {};
  ++r.frame;
  const Sky* skyComp = Sky::of(scene);
  const Sky defaults;
  const Sky& sky = skyComp ? *skyComp : defaults;
  const auto* settings = scene.engine().service<RenderSettings>();
  const QualityDetail& detail = settings ? settings->detail() : qualityDetail(kDefaultQualityLevel);

  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);  // the interface pass leaves it on
  glClearColor(sky.horizon.r, sky.horizon.g, sky.horizon.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Other passes (the interface) change programs and culling between frames.
  r.currentProgram = 0;
  r.cullOff = -1;

  std::vector<Camera*>& cameras = r.cameras;
  cameras.clear();
  for (Camera* c : Camera::enabledCameras(scene))
    if (!c->entity().destroying()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  const Light* sun = Light::sun(scene);
  static const DrawLists kNothing;
  const DrawLists* listed = DrawLists::of(scene);
  const DrawLists& lists = listed ? *listed : kNothing;

  for (Camera* cam : cameras) {
    CurrentCameraScope scope(cam);
    FrameUniforms f;
    f.viewProj = cam->projectionMatrix() * cam->viewMatrix();
    f.cameraPos = cam->transform().position();
    f.right = cam->transform().right();
    f.up = cam->transform().up();
    f.fogColor = sky.horizon;
    f.sky = &sky;
    // Fog reaches its colour by the far plane, so nothing is ever cut off against the sky.
    f.fogEnd = std::min(sky.fogDistance > 0 ? sky.fogDistance : detail.drawDistance, cam->farClipPlane);
    View view;
    view.frustum = Frustum::fromViewProjection(f.viewProj);
    view.cameraPos = f.cameraPos;
    view.pixelsPerMetreAtOne = pixelsPerMetreAtOne(cam->fieldOfView, float(height));
    const float lodPixelsPerMetre = view.pixelsPerMetreAtOne * detail.meshLodScale;
    if (sun) {
      f.sunDir = sun->direction();
      f.sunColor = sun->color * sun->intensity;
      f.ambient = sun->ambient;
    }

    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CW);  // left-handed world, clockwise front faces
    glCullFace(GL_BACK);
    ++r.pass;
    r.passUniforms = &f;

    std::vector<TransparentDraw>& transparent = r.transparent;
    transparent.clear();
    r.opaque.clear();
    lists.meshes.forEach([&](MeshRenderer& mr) {
      if (!mr.visible || !mr.mesh || mr.mesh->indices.empty()) return;
      const Mat4 model = mr.transform().localToWorld();
      GpuMesh& full = r.upload(*mr.mesh);
      const float scale = maxScale(model);
      const Mesh* pick = mr.mesh.get();
      if (!mr.lods.empty()) {
        // The level goes by the full mesh's place, so all parts of a model change level together.
        const float sizeRadius = mr.lodRadius > 0 ? mr.lodRadius * scale : full.radius * scale;
        const float d = distance(model.transformPoint(full.centre), f.cameraPos);
        pick = meshForScreenRadius(mr, projectedRadius(sizeRadius, d, lodPixelsPerMetre));
        if (!pick || pick->indices.empty()) return;
      }
      // What is drawn decides what is seen: a coarse level may stand for more than its part (a
      // whole airframe on the body).
      GpuMesh& g = pick == mr.mesh.get() ? full : r.upload(*pick);
      const Vec3 centre = model.transformPoint(g.centre);
      const float radius = g.radius * scale;
      if (!view.seesSphere(centre, radius) || !view.bigEnough(centre, radius)) return;
      // A fogged mesh wholly past the fog's end would only repeat the backdrop the sky draws there.
      if (mr.material.fog && distanceToBox(f.cameraPos, model, g.centre, g.halfSize) > f.fogEnd) return;
      const bool nearOnly = f.nearOnly(distance(centre, f.cameraPos) + radius);
      if (mr.material.transparent)
        transparent.push_back({distance(mr.transform().position(), f.cameraPos), &mr, pick, model, nearOnly});
      else r.opaque.push_back({&g, &mr.material, model,
                               litKey(mr.material, nearOnly, f.fineForVertexHaze(g.longestEdge * scale))});
    });
    r.drawOpaque(stats_);
    // Terrain after the meshes on it (runways, aircraft, units): the depth test then spares the
    // ground's shading under them instead of shading it and drawing over it.
    lists.terrains.forEach([&](TerrainRenderer& terrain) {
      TerrainRenderer* t = &terrain;
      if (!t->heightMap) return;
      const Mat4 model = t->transform().localToWorld();
      const float scale = maxScale(model);
      // Ties go to what is already drawn, so a runway a few centimetres up keeps winning far off.
      glDepthFunc(GL_LESS);
      const Material ground;
      r.setCulling(ground.doubleSided);
      r.chunks.clear();
      for (const TerrainTile& tile : t->tilesSeenFrom(f.cameraPos)) {
        const Bounds& b = tile.bounds;
        Vec3 centre = model.transformPoint(b.center());
        const float radius = b.size().length() * 0.5f * scale;
        const float reach = distance(centre, f.cameraPos) + radius;
        if (reach - 2 * radius > f.fogEnd || !view.seesSphere(centre, radius)) continue;
        const Mesh& chunk = *tile.mesh;
        if (chunk.indices.empty()) continue;
        GpuMesh& g = r.upload(chunk);
        r.chunks.push_back({&g, litKey(ground, f.nearOnly(reach), f.fineForVertexHaze(g.longestEdge * scale)),
                            reach - 2 * radius});
      }
      // Grouped by program, the chunks short of the far band (the nearer ones) first, and near to
      // far within a program, so the depth test spares more of the far ones' shading behind hills.
      std::stable_sort(r.chunks.begin(), r.chunks.end(), [](const ChunkDraw& a, const ChunkDraw& b) {
        return a.program != b.program ? a.program > b.program : a.distance < b.distance;
      });
      // Every chunk shares the model and material: each program takes them once, then only the
      // chunks' arrays change.
      PassProgram* p = nullptr;
      for (size_t i = 0; i < r.chunks.size(); ++i) {
        const ChunkDraw& c = r.chunks[i];
        if (i == 0 || c.program != r.chunks[i - 1].program) {
          p = &r.litProgram(c.program);
          if (!r.use(*p)) p = nullptr;
          if (p) {
            p->program.set("uModel", model);
            p->program.set("uColor", ground.color);
            p->program.set("uEmissive", ground.emissive);
          }
        }
        if (!p) continue;
        glBindVertexArray(c.mesh->vao.id());
        glDrawElements(GL_TRIANGLES, c.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        stats_.triangles += c.mesh->indexCount / 3;
        stats_.terrainTriangles += c.mesh->indexCount / 3;
        ++stats_.terrainChunks;
      }
      glDepthFunc(GL_LEQUAL);
      if (t->drawSea) {
        Material sea;
        sea.color = t->palette.seaDeep;
        sea.useVertexColors = false;
        // The open sea beyond the map, just under the terrain's own sea surface, with the map cut
        // out: under low land far off the two would fight in the depth buffer.
        const HeightMap& hm = *t->heightMap;
        const Vec3 a = model.transformPoint({0, hm.seaLevel, 0});
        const Vec3 b = model.transformPoint({float(hm.width - 1) * hm.cellSize, hm.seaLevel,
                                             float(hm.depth - 1) * hm.cellSize});
        const float overlap = hm.cellSize * scale;  // under the terrain's edge, so no crack shows there
        const SeaRect hole{std::min(a.x, b.x) + overlap, std::min(a.z, b.z) + overlap,
                           std::max(a.x, b.x) - overlap, std::max(a.z, b.z) - overlap};
        const float half = kSeaPlaneSize * 0.5f;
        const SeaRing ring = seaRing({f.cameraPos.x - half, f.cameraPos.z - half, f.cameraPos.x + half,
                                      f.cameraPos.z + half},
                                     hole);
        for (int i = 0; i < ring.count; ++i) {
          const SeaRect& piece = ring.pieces[size_t(i)];
          const Mat4 seaModel = Mat4::trs({(piece.x0 + piece.x1) * 0.5f, a.y - 0.5f, (piece.z0 + piece.z1) * 0.5f},
                                          Quat::identity(),
                                          {(piece.x1 - piece.x0) / kSeaPlaneSize, 1, (piece.z1 - piece.z0) / kSeaPlaneSize});
          r.drawMesh(r.seaPlane, seaModel, sea, false, stats_);
        }
      }
    });
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const TransparentDraw& a, const TransparentDraw& b) { return a.distance > b.distance; });
    // Sky after the opaque world, at the far plane: only the pixels nothing else covered run its
    // costly shader (clouds, sea), which matters most under a software rasteriser.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    r.setCulling(true);
    {
      // The dome moves with the camera and sits at the far plane itself: no clipping may cut it there.
      const Mat4 rotation = Mat4::trs(Vec3{}, cam->transform().rotation(), Vec3::one()).inverse();
      const Mat4 viewRotProj = cam->projectionMatrix() * rotation;
      // The cloud layer only where some of it can show: a ceiling above the camera, not thinned away.
      const bool clouds = sky.clouds && detail.clouds && sky.cloudAltitude > f.cameraPos.y &&
                          Shader::getGlobalFloat("ls_cloudthickness") > 0;
      PassProgram& above = detail.simpleSky ? r.skyGradient : clouds ? r.skyClouds : r.skyClear;
      glEnable(GL_DEPTH_CLAMP);
      for (auto [program, half] : {std::pair{&above, &r.domeAbove}, std::pair{&r.skyBelow, &r.domeBelow}}) {
        if (!r.use(*program)) continue;
        program->program.set("uViewRotProj", viewRotProj);
        program->program.set("uCloudAltitude", sky.cloudAltitude);
        const GpuMesh& g = r.upload(*half);
        glBindVertexArray(g.vao.id());
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
      }
      glDisable(GL_DEPTH_CLAMP);
    }
    glDepthMask(GL_TRUE);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const TransparentDraw& t : transparent)
      r.drawMesh(*t.mesh, t.model, t.renderer->material, t.nearOnly, stats_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    r.vertices.clear();
    r.batches.clear();
    lists.particles.forEach([&](ParticleSystem& ps) { r.collectParticles(ps, f, view, stats_); });
    lists.trails.forEach([&](TrailRenderer& tr) { r.collectTrail(tr, f, view); });
    r.drawBillboards(stats_);
  }
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  r.passUniforms = nullptr;
  r.releaseIdle();
}

}  // namespace ab
