#include "engine/render/gl/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>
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
  uint32_t state;  // the material switches that must match within one instanced draw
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
};

uint32_t drawState(const Material& m) {
  return uint32_t(m.useVertexColors) | uint32_t(m.lit) << 1 | uint32_t(m.fog) << 2 | uint32_t(m.doubleSided) << 3;
}

struct TransparentDraw {
  float distance;
  MeshRenderer* renderer;
  const Mesh* mesh;  // the level drawn
  Mat4 model;
};

struct FrameUniforms {
  Mat4 viewProj;
  Vec3 cameraPos;
  Vec3 right, up;
  Color fogColor;
  float fogEnd = 1;
  const Sky* sky = nullptr;
  Vec3 sunDir{0, -1, 0};
  Color sunColor = kDefaultSunColor;
  Color ambient = kDefaultAmbient;
};

}  // namespace

struct Renderer::Impl {
  gl::Program lit, litInstanced, sky, skyDome, billboard;
  gl::Buffer instanceVbo;
  size_t instanceCapacity = 0;
  gl::VertexArray emptyVao;  // the sky triangle needs a bound VAO but no attributes
  gl::VertexArray billboardVao;
  gl::Buffer billboardVbo;
  size_t billboardCapacity = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  Mesh seaPlane;
  Mesh dome = makeSkyDome();
  int64_t frame = 0;
  std::vector<BillboardVertex> vertices;
  std::vector<BillboardBatch> batches;
  // Per-frame scratch, kept to spare the allocations.
  std::vector<Camera*> cameras;
  std::vector<TransparentDraw> transparent;
  std::vector<OpaqueDraw> opaque;
  std::vector<InstanceData> instances;
  std::vector<InstanceGroup> groups;
  std::vector<TrailPoint> line;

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
    return g;
  }

  void releaseIdle() {
    std::erase_if(meshes, [this](const auto& kv) { return frame - kv.second.lastUsed > kGpuMeshIdleFrames; });
  }

  void drawMesh(const Mesh& mesh, const Mat4& model, const Material& mat, RenderStats& stats) {
    if (mesh.indices.empty()) return;
    drawUploaded(upload(mesh), model, mat, stats);
  }

  void drawUploaded(GpuMesh& g, const Mat4& model, const Material& mat, RenderStats& stats) {
    lit.set("uModel", model);
    lit.set("uColor", mat.color);
    lit.set("uEmissive", mat.emissive);
    setMaterialState(lit, mat);
    glBindVertexArray(g.vao.id());
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += g.indexCount / 3;
  }

  void setMaterialState(const gl::Program& p, const Material& mat) {
    p.set("uUseVertexColor", mat.useVertexColors ? 1 : 0);
    p.set("uLit", mat.lit ? 1 : 0);
    p.set("uFog", mat.fog ? 1 : 0);
    if (mat.doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
  }

  // Opaque meshes: one draw for a lone copy, one instanced draw for every copy of a mesh that
  // shares the material's switches (the parts of aircraft of one type, bullets).
  void drawOpaque(const FrameUniforms& f, RenderStats& stats) {
    std::stable_sort(opaque.begin(), opaque.end(), [](const OpaqueDraw& a, const OpaqueDraw& b) {
      return a.mesh != b.mesh ? a.mesh < b.mesh : a.state < b.state;
    });
    instances.clear();
    groups.clear();
    for (size_t i = 0; i < opaque.size();) {
      size_t end = i + 1;
      while (end < opaque.size() && opaque[end].mesh == opaque[i].mesh && opaque[end].state == opaque[i].state) ++end;
      if (end - i == 1) {
        drawUploaded(*opaque[i].mesh, opaque[i].model, *opaque[i].material, stats);
      } else {
        groups.push_back({opaque[i].mesh, opaque[i].material, instances.size(), GLsizei(end - i)});
        for (size_t k = i; k < end; ++k)
          instances.push_back({opaque[k].model, opaque[k].material->color, opaque[k].material->emissive});
      }
      i = end;
    }
    if (groups.empty()) return;
    setFrameUniforms(litInstanced, f);
    litInstanced.applyGlobals();
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo.id());
    if (instances.size() > instanceCapacity) {
      instanceCapacity = instances.size() * 2;
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity * sizeof(InstanceData)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(instances.size() * sizeof(InstanceData)), instances.data());
    const GLsizei stride = sizeof(InstanceData);
    for (const InstanceGroup& g : groups) {
      setMaterialState(litInstanced, *g.material);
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
    lit.use();
  }

  void setFrameUniforms(const gl::Program& p, const FrameUniforms& f) {
    p.use();
    p.set("uViewProj", f.viewProj);
    setWorldUniforms(p, f);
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
    if (!view.seesSphere((lo + hi) * 0.5f, (hi - lo).length() * 0.5f + halfWidth)) return;
    BillboardBatch batch{GLint(vertices.size()), 0, false, distance(line.front().position, f.cameraPos)};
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

  void drawBillboards(const FrameUniforms& f, RenderStats& stats) {
    if (vertices.empty()) return;
    billboard.use();
    billboard.set("uViewProj", f.viewProj);
    setWorldUniforms(billboard, f);
    glBindVertexArray(billboardVao.id());
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo.id());
    if (vertices.size() > billboardCapacity) {
      billboardCapacity = vertices.size() * 2;
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(billboardCapacity * sizeof(BillboardVertex)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size() * sizeof(BillboardVertex)), vertices.data());
    std::stable_sort(batches.begin(), batches.end(), [](auto& a, auto& b) { return a.distance > b.distance; });
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    for (const BillboardBatch& b : batches) {
      if (b.additive) glBlendFunc(GL_ONE, GL_ONE);
      else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      billboard.set("uAdditive", b.additive ? 1 : 0);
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
  bool ok = r.lit.build("lit", gl::shaders::kLitVertex, gl::shaders::kLitFragment);
  ok = r.litInstanced.build("lit instanced", gl::shaders::kLitInstancedVertex,
                            gl::shaders::litInstancedFragment().c_str()) && ok;
  ok = r.sky.build("sky", gl::shaders::kSkyVertex, gl::shaders::kSkyFragment) && ok;
  ok = r.skyDome.build("sky dome", gl::shaders::kSkyDomeVertex, gl::shaders::kSkyDomeFragment) && ok;
  ok = r.billboard.build("billboard", gl::shaders::kBillboardVertex, gl::shaders::kBillboardFragment) && ok;
  r.emptyVao = gl::makeVertexArray();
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
  if (!r.lit.valid() || !r.litInstanced.valid() || !r.sky.valid() || !r.skyDome.valid() ||
      !r.billboard.valid()) return;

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
    r.setFrameUniforms(r.lit, f);
    r.lit.applyGlobals();

    std::vector<TransparentDraw>& transparent = r.transparent;
    transparent.clear();
    r.opaque.clear();
    lists.meshes.forEach([&](MeshRenderer& mr) {
      if (!mr.visible || !mr.mesh || mr.mesh->indices.empty()) return;
      const Mat4 model = mr.transform().localToWorld();
      // The full mesh's sphere bounds every coarser level, so it decides what is seen.
      GpuMesh& full = r.upload(*mr.mesh);
      const float scale = maxScale(model);
      const Vec3 centre = model.transformPoint(full.centre);
      const float radius = full.radius * scale;
      if (!view.seesSphere(centre, radius) || !view.bigEnough(centre, radius)) return;
      // A fogged mesh wholly past the fog's end would only repeat the backdrop the sky draws there.
      if (mr.material.fog && distanceToBox(f.cameraPos, model, full.centre, full.halfSize) > f.fogEnd) return;
      const Mesh* pick = mr.mesh.get();
      if (!mr.lods.empty()) {
        const float sizeRadius = mr.lodRadius > 0 ? mr.lodRadius * scale : radius;
        pick = meshForScreenRadius(mr, projectedRadius(sizeRadius, distance(centre, f.cameraPos), lodPixelsPerMetre));
        if (!pick || pick->indices.empty()) return;
      }
      GpuMesh& g = pick == mr.mesh.get() ? full : r.upload(*pick);
      if (mr.material.transparent)
        transparent.push_back({distance(mr.transform().position(), f.cameraPos), &mr, pick, model});
      else r.opaque.push_back({&g, &mr.material, model, drawState(mr.material)});
    });
    r.drawOpaque(f, stats_);
    // Terrain after the meshes on it (runways, aircraft, units): the depth test then spares the
    // ground's shading under them instead of shading it and drawing over it.
    lists.terrains.forEach([&](TerrainRenderer& terrain) {
      TerrainRenderer* t = &terrain;
      if (!t->heightMap) return;
      const Mat4 model = t->transform().localToWorld();
      const float scale = maxScale(model);
      // Every chunk shares the model and material: set once, then only the chunk's arrays change.
      const Material ground;
      r.lit.set("uModel", model);
      r.lit.set("uColor", ground.color);
      r.lit.set("uEmissive", ground.emissive);
      r.setMaterialState(r.lit, ground);
      // Ties go to what is already drawn, so a runway a few centimetres up keeps winning far off.
      glDepthFunc(GL_LESS);
      for (int cz = 0; cz < t->chunksZ(); ++cz)
        for (int cx = 0; cx < t->chunksX(); ++cx) {
          Bounds b = t->chunkBounds(cx, cz);
          Vec3 centre = model.transformPoint(b.center());
          const float radius = b.size().length() * 0.5f * scale;
          if (distance(centre, f.cameraPos) - radius > f.fogEnd || !view.seesSphere(centre, radius)) continue;
          const Mesh& chunk = t->chunkMesh(cx, cz, t->chunkLod(cx, cz, f.cameraPos));
          if (chunk.indices.empty()) continue;
          GpuMesh& g = r.upload(chunk);
          glBindVertexArray(g.vao.id());
          glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
          ++stats_.drawCalls;
          stats_.triangles += g.indexCount / 3;
          stats_.terrainTriangles += g.indexCount / 3;
          ++stats_.terrainChunks;
        }
      glDepthFunc(GL_LEQUAL);
      if (t->drawSea) {
        Material sea;
        sea.color = t->palette.seaDeep;
        sea.useVertexColors = false;
        Vec3 at = t->transform().position();
        // The open sea beyond the map, just under the terrain's own sea surface.
        Mat4 seaModel = Mat4::trs({f.cameraPos.x, at.y + t->heightMap->seaLevel - 0.5f, f.cameraPos.z},
                                  Quat::identity(), Vec3::one());
        r.drawMesh(r.seaPlane, seaModel, sea, stats_);
      }
    });
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const TransparentDraw& a, const TransparentDraw& b) { return a.distance > b.distance; });
    // Sky after the opaque world, at the far plane: only the pixels nothing else covered run its
    // costly shader (clouds, sea), which matters most under a software rasteriser.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (detail.simpleSky) {
      r.skyDome.use();
      const Mat4 rotation = Mat4::trs(Vec3{}, cam->transform().rotation(), Vec3::one()).inverse();
      r.skyDome.set("uViewRotProj", cam->projectionMatrix() * rotation);
      Impl::setWorldUniforms(r.skyDome, f);
      // The dome sits at the far plane itself: no clipping may cut it there.
      glEnable(GL_DEPTH_CLAMP);
      glBindVertexArray(r.upload(r.dome).vao.id());
      glDrawElements(GL_TRIANGLES, GLsizei(r.dome.indices.size()), GL_UNSIGNED_INT, nullptr);
      glDisable(GL_DEPTH_CLAMP);
    } else {
      r.sky.use();
      r.sky.set("uInvViewProj", f.viewProj.inverse());
      Impl::setWorldUniforms(r.sky, f);
      r.sky.set("uClouds", sky.clouds && detail.clouds ? 1 : 0);
      r.sky.set("uCloudAltitude", sky.cloudAltitude);
      r.sky.applyGlobals();
      glBindVertexArray(r.emptyVao.id());
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
    r.lit.use();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const TransparentDraw& t : transparent) r.drawMesh(*t.mesh, t.model, t.renderer->material, stats_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    r.vertices.clear();
    r.batches.clear();
    lists.particles.forEach([&](ParticleSystem& ps) { r.collectParticles(ps, f, view, stats_); });
    lists.trails.forEach([&](TrailRenderer& tr) { r.collectTrail(tr, f, view); });
    r.drawBillboards(f, stats_);
  }
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  r.releaseIdle();
}

}  // namespace ab
