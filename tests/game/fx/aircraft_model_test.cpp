// The aircraft kit: every shipped model builds, every moving part turns about its hinge in the
// direction its command means, and the low-detail model and the coarser levels keep the shape with
// far fewer triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/fx/aircraft_model_builder.hpp"
#include "game/fx/aircraft_model_entity.hpp"

using ab::Vec3;
using QenPSP::AnimType;

namespace {

AircraftModel loadModel(const std::string& id) {
  std::vector<std::string> problems;
  auto m = loadAircraftModelFile(ab::findContentDir(), id, &problems);
  for (const std::string& p : problems) ADD_FAILURE() << p;
  return m.value_or(AircraftModel{});
}

const char* const kModels[] = {"aircraft/kestrel.model", "aircraft/lancer.model", "aircraft/halberd.model"};

std::vector<Vec3> modelVertices(const AircraftVisual& v, int part, const ab::Mat4& pose) {
  std::vector<Vec3> out;
  for (const Vec3& p : v.parts[part].mesh->positions) out.push_back(pose.transformPoint(p));
  return out;
}

// The part's frame with its own animation set to `value` (its parents at rest).
ab::Mat4 posed(const AircraftVisual& v, int part, float value) {
  const ModelPart& p = v.parts[part];
  ab::Mat4 parent = p.parent >= 0 ? v.modelFromPart(p.parent) : ab::Mat4::identity();
  ab::Quat r = p.animation ? ab::Quat::euler(animatedAngles(*p.animation, value)) : p.rotation;
  return parent * ab::Mat4::trs(p.position, r, Vec3::one());
}

// The authored panel a part was built from: its name without the side suffix.
const PanelSpec* panelOf(const AircraftModel& m, std::string part) {
  if (part.ends_with("_R") || part.ends_with("_L")) part.resize(part.size() - 2);
  for (const PanelSpec& p : m.panels)
    if (p.name == part) return &p;
  return nullptr;
}

}  // namespace

TEST(AircraftModel, AnimatorAnglesFollowTheCommand) {
  PartAnimation a{AnimType::Roll, {-20, 0, 0}, {0, 10, 0}, {20, 0, 0}};
  struct Case {
    float value;
    Vec3 expected;
  } cases[] = {{2, {20, 0, 0}}, {1, {20, 0, 0}}, {0, {0, 10, 0}}, {-0.5f, {-10, 5, 0}}, {-3, {-20, 0, 0}}};
  for (const Case& c : cases) {
    Vec3 got = animatedAngles(a, c.value);
    EXPECT_NEAR(distance(got, c.expected), 0.0f, 1e-5f) << "value " << c.value;
  }
}

TEST(AircraftModel, ShippedModelsHaveEveryMovingPart) {
  for (const char* id : kModels) {
    SCOPED_TRACE(id);
    const AircraftModel model = loadModel(id);
    AircraftVisual v = buildAircraftVisual(model, teamPaint(QenPSP::Team::ChaGuan), ModelDetail::Full);
    const bool swings = std::any_of(model.panels.begin(), model.panels.end(),
                                    [](const PanelSpec& p) { return p.swingAngle != 0; });
    std::map<AnimType, int> count;
    for (const ModelPart& p : v.parts)
      if (p.animation && p.name.find("Door") == std::string::npos) count[p.animation->type]++;
    EXPECT_EQ(count[AnimType::Roll], 2) << "an aileron each side";
    EXPECT_EQ(count[AnimType::Flaps], 2);
    EXPECT_EQ(count[AnimType::Pitch], 2) << "elevators or stabilators";
    EXPECT_EQ(count[AnimType::Yaw], 1);
    EXPECT_EQ(count[AnimType::Gear], 3) << "nose and two mains";
    EXPECT_EQ(count[AnimType::Wing], swings ? 2 : 0) << "a swing wing each side";
    for (const ModelPart& p : v.parts)
      if (p.animation && p.animation->type != AnimType::Gear) {
        EXPECT_FALSE(p.mesh->positions.empty()) << p.name;
      }
  }
}

// Surfaces sit at the authored trailing edge when neutral, keep their hinge line still when
// deflected, and move the trailing edge the way the command means.
TEST(AircraftModel, SurfacesTurnAboutTheirHingesTheRightWay) {
  for (const char* id : kModels) {
    SCOPED_TRACE(id);
    AircraftModel model = loadModel(id);
    AircraftVisual v = buildAircraftVisual(model, teamPaint(QenPSP::Team::DaFangKuai), ModelDetail::Full);
    int checked = 0;
    for (int i = 0; i < static_cast<int>(v.parts.size()); ++i) {
      const ModelPart& part = v.parts[i];
      // Swing wings turn about their roots, not a hinge strip: the wing-animation tests check them.
      if (!part.animation || part.animation->type == AnimType::Gear || part.animation->type == AnimType::Wing) continue;
      SCOPED_TRACE(v.parts[part.parent].name);
      AnimType type = part.animation->type;
      bool left = v.parts[part.parent].name.ends_with("_L");
      const auto& local = part.mesh->positions;
      // In the hinge frame the leading edge lies on the local x axis and the trailing edge is the rearmost.
      float rear = 0;
      for (const Vec3& p : local) rear = std::min(rear, p.z);
      ASSERT_LT(rear, -0.1f);

      auto rest = modelVertices(v, i, posed(v, i, 0));
      auto full = modelVertices(v, i, posed(v, i, 1));
      Vec3 edgeMove;
      int edgeCount = 0;
      for (size_t k = 0; k < local.size(); ++k) {
        bool onHinge = std::fabs(local[k].y) < 1e-4f && std::fabs(local[k].z) < 1e-4f;
        if (onHinge) {
          EXPECT_LT(distance(rest[k], full[k]), 1e-3f) << "hinge vertex moved";
        }
        if (local[k].z < rear + 1e-3f) edgeMove += full[k] - rest[k], ++edgeCount;
      }
      ASSERT_GT(edgeCount, 0);
      edgeMove = edgeMove / static_cast<float>(edgeCount);
      switch (type) {
        case AnimType::Pitch: EXPECT_GT(edgeMove.y, 0.05f) << "nose-up command lifts the trailing edge"; break;
        case AnimType::Roll: {
          if (left) EXPECT_LT(edgeMove.y, -0.05f) << "rolling right drops the left aileron";
          else EXPECT_GT(edgeMove.y, 0.05f) << "rolling right lifts the right aileron";
          break;
        }
        case AnimType::Yaw: EXPECT_LT(edgeMove.x, -0.05f) << "nose-left command swings the rudder's edge left"; break;
        case AnimType::Flaps: EXPECT_LT(edgeMove.y, -0.05f) << "flaps go down"; break;
        default: break;
      }
      ++checked;

      // Neutral trailing edges of cut surfaces lie on the authored planform's trailing edge.
      int fixedPart = v.parts[part.parent].parent;
      const PanelSpec* panel = fixedPart >= 0 ? panelOf(model, v.parts[fixedPart].name) : nullptr;
      if (!panel || panel->allMoving || panel->vertical) continue;
      float sx = left ? -1.0f : 1.0f;
      float tanSweep = std::tan(panel->sweep * ab::kDeg2Rad);
      for (size_t k = 0; k < local.size(); ++k) {
        if (local[k].z > rear + 1e-3f) continue;
        float t = (rest[k].x * sx - panel->root.x) / panel->span;
        float chord = panel->rootChord + (panel->tipChord - panel->rootChord) * t;
        float trailing = panel->root.z - t * panel->span * tanSweep - chord;
        EXPECT_NEAR(rest[k].z, trailing, 0.01f) << "at span share " << t;
      }
    }
    EXPECT_GE(checked, 7);
  }
}

TEST(AircraftModel, GearHangsToTheWheelsWhenDownAndFoldsAwayWhenUp) {
  for (const char* id : kModels) {
    SCOPED_TRACE(id);
    AircraftModel model = loadModel(id);
    AircraftVisual v = buildAircraftVisual(model, teamPaint(QenPSP::Team::ChaGuan), ModelDetail::Full);
    for (const GearSpec& g : model.gear) {
      int i = v.find(g.name + (g.mirrored ? "_R" : ""));
      ASSERT_GE(i, 0) << g.name;
      auto lowest = [&](float value) {
        float y = 1e9f;
        for (const Vec3& p : modelVertices(v, i, posed(v, i, value))) y = std::min(y, p.y);
        return y;
      };
      EXPECT_NEAR(lowest(1), g.axle.y - g.wheelRadius, 0.02f) << g.name << " down";
      EXPECT_GT(lowest(0), g.axle.y + g.strut / 2) << g.name << " up";
    }
  }
}

// What another closed part wholly hides is not built: the strut's end in a wheel wider than the
// strut, a nozzle core short of its nozzle's mouth. Where either would show, it stays.
TEST(AircraftModel, EndsBuriedInsideOtherPartsAreLeftOut) {
  const AircraftPaint paint = teamPaint(QenPSP::Team::ChaGuan);
  struct Case {
    float wheelWidth, nozzleLength;
    bool strutEnd, core;
  } cases[] = {{0.2f, 1.0f, false, false}, {0.1f, 0.15f, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wheelWidth);
    AircraftModel model = loadModel("aircraft/kestrel.model");
    ASSERT_FALSE(model.gear.empty());
    ASSERT_FALSE(model.nozzles.empty());
    for (GearSpec& g : model.gear) g.wheelWidth = c.wheelWidth;
    for (NozzleSpec& n : model.nozzles) n.length = c.nozzleLength;
    AircraftVisual v = buildAircraftVisual(model, paint, ModelDetail::Full);
    const GearSpec& g = model.gear.front();
    const int leg = v.find(g.name + (g.mirrored ? "_R" : ""));
    ASSERT_GE(leg, 0);
    // The strut's lower end is the only face of the leg that looks straight down at the hub.
    const ab::Mesh& legMesh = *v.parts[leg].mesh;
    bool strutEnd = false;
    for (size_t i = 0; i < legMesh.vertexCount(); ++i)
      strutEnd |= legMesh.normals[i].y < -0.99f && std::fabs(legMesh.positions[i].y + g.strut) < 1e-3f;
    EXPECT_EQ(strutEnd, c.strutEnd);
    const NozzleSpec& n = model.nozzles.front();
    const ab::Mesh& body = *v.parts[0].mesh;
    bool core = false;
    for (size_t i = 0; i < body.vertexCount(); ++i) {
      const Vec3& q = body.positions[i];
      core |= body.colors[i] == paint.intake && q.z > n.position.z + 0.1f && q.z < n.position.z + 0.25f &&
              std::hypot(q.x - n.position.x, q.y - n.position.y) < n.radius;
    }
    EXPECT_EQ(core, c.core);
  }
}

TEST(AircraftModel, LowDetailKeepsTheShapeWithFarFewerTriangles) {
  for (const char* id : kModels) {
    SCOPED_TRACE(id);
    AircraftModel model = loadModel(id);
    AircraftPaint paint = teamPaint(QenPSP::Team::ChaGuan);
    AircraftVisual full = buildAircraftVisual(model, paint, ModelDetail::Full);
    AircraftVisual low = buildAircraftVisual(model, paint, ModelDetail::Low);
    ASSERT_EQ(low.parts.size(), 1u);
    size_t fullTriangles = 0;
    ab::Bounds fb{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
    for (int i = 0; i < static_cast<int>(full.parts.size()); ++i) {
      fullTriangles += full.parts[i].mesh->triangleCount();
      if (full.parts[i].animation && full.parts[i].animation->type == AnimType::Gear) continue;
      for (const Vec3& p : modelVertices(full, i, full.modelFromPart(i)))
        for (int a = 0; a < 3; ++a) fb.min[a] = std::min(fb.min[a], p[a]), fb.max[a] = std::max(fb.max[a], p[a]);
    }
    ab::Bounds lb = low.parts[0].mesh->bounds();
    EXPECT_LT(low.parts[0].mesh->triangleCount() * 2, fullTriangles);
    // Fewer segments round the sections off a little: a few per cent of the size.
    for (int a = 0; a < 3; ++a) {
      float tolerance = 0.05f * (fb.max[a] - fb.min[a]);
      EXPECT_NEAR(lb.min[a], fb.min[a], tolerance) << "axis " << a;
      EXPECT_NEAR(lb.max[a], fb.max[a], tolerance) << "axis " << a;
    }
  }
}

TEST(AircraftModel, TeamsWearTheirColours) {
  AircraftModel model = loadModel(kModels[1]);
  for (QenPSP::Team team : {QenPSP::Team::ChaGuan, QenPSP::Team::DaFangKuai}) {
    AircraftPaint paint = teamPaint(team);
    AircraftVisual v = buildAircraftVisual(model, paint, ModelDetail::Full);
    auto uses = [&](const std::string& part, const ab::Color& c) {
      int i = v.find(part);
      if (i < 0) return false;
      const auto& colors = v.parts[i].mesh->colors;
      return std::any_of(colors.begin(), colors.end(), [&](const ab::Color& k) { return k == c; });
    };
    EXPECT_TRUE(uses("Body", paint.base));
    EXPECT_TRUE(uses("Fin", paint.trim)) << "fin flash";
    EXPECT_TRUE(uses("Wing_R", paint.trim)) << "roundel";
  }
  EXPECT_NE(teamPaint(QenPSP::Team::ChaGuan).base, teamPaint(QenPSP::Team::DaFangKuai).base);
}

TEST(AircraftModel, InstancesKeepTheHierarchyAndHandOutEveryAnimatedPart) {
  AircraftVisual v = buildAircraftVisual(loadModel(kModels[0]), teamPaint(QenPSP::Team::ChaGuan), ModelDetail::Full);
  ab::Engine engine;
  ab::Entity* aircraft = engine.scene().createEntity("aircraft");
  int animated = 0;
  ab::Entity* root = instantiateAircraftVisual(engine.scene(), v, aircraft, kFullDetailModelName,
                                               [&](ab::Entity&, const PartAnimation&) { ++animated; });
  EXPECT_EQ(root->parent(), aircraft);
  EXPECT_EQ(animated, static_cast<int>(std::count_if(v.parts.begin(), v.parts.end(),
                                                     [](const ModelPart& p) { return p.animation.has_value(); })));
  ab::Entity* aileron = aircraft->findChild(std::string(kFullDetailModelName) + "/Wing_L/Aileron_L/Surface");
  ASSERT_NE(aileron, nullptr);
  ASSERT_NE(aileron->getComponent<ab::MeshRenderer>(), nullptr);
  EXPECT_EQ(aileron->getComponent<ab::MeshRenderer>()->mesh, v.parts[v.find("Aileron_L") + 1].mesh)
      << "instances share the built meshes";
}

namespace {

// The whole visual at rest, with each part drawn at its level `level` (0 the part's own mesh).
ab::Mesh atLevel(const AircraftVisual& v, size_t level) {
  ab::Mesh whole;
  for (int i = 0; i < static_cast<int>(v.parts.size()); ++i) {
    const ModelPart& p = v.parts[i];
    const ab::MeshPtr& m = level == 0 || p.lods.size() < level ? p.mesh : p.lods[level - 1].mesh;
    if (m) whole.append(*m, v.modelFromPart(i));
  }
  return whole;
}

// A missile 3 m long, 0.13 m across, with cruciform fins.
AircraftModel slimMissile() {
  AircraftModel m;
  m.hasCanopy = false;
  m.fuselage = {{-1.5f, 0.11f, 0.11f}, {-1.3f, 0.13f, 0.13f}, {1.0f, 0.13f, 0.13f}, {1.5f, 0.01f, 0.01f}};
  for (float dihedral : {45.0f, -45.0f}) {
    PanelSpec fins;
    fins.name = "Fins";
    fins.root = {0.05f, dihedral > 0 ? 0.05f : -0.05f, -1.05f};
    fins.rootChord = 0.4f;
    fins.tipChord = 0.2f;
    fins.span = 0.25f;
    fins.sweep = 40;
    fins.dihedral = dihedral;
    m.panels.push_back(fins);
  }
  return m;
}

// What a part draws at `screenRadius` px, the way the renderer picks its level.
const ab::Mesh* drawnAt(const ModelPart& p, float screenRadius) {
  const ab::Mesh* pick = p.mesh.get();
  for (const ab::MeshLod& lod : p.lods) {
    if (screenRadius >= lod.belowScreenRadius) break;
    pick = lod.mesh.get();
    if (!pick) break;
  }
  return pick;
}

// Distance (m) at which a model of `radius` covers `px` at 1280×720 with a 60° view.
float referenceDistance(float radius, float px) { return radius * ab::pixelsPerMetreAtOne(60, 720) / px; }

}  // namespace

TEST(AircraftModel, EveryDrawnPartCarriesCoarserLevelsThatKeepTheShape) {
  for (const char* id : kModels) {
    SCOPED_TRACE(id);
    AircraftVisual full = buildAircraftVisual(loadModel(id), teamPaint(QenPSP::Team::ChaGuan), ModelDetail::Full);
    ASSERT_GT(full.radius, 1.0f);
    for (const ModelPart& p : full.parts) {
      if (p.mesh->vertexCount() == 0) {
        EXPECT_TRUE(p.lods.empty()) << p.name;
        continue;
      }
      ASSERT_GE(p.lods.size(), 3u) << p.name;
      EXPECT_GT(p.lods[0].belowScreenRadius, p.lods[1].belowScreenRadius) << p.name;
      EXPECT_GT(p.lods[1].belowScreenRadius, p.lods[2].belowScreenRadius) << p.name;
      EXPECT_LE(p.lods[0].mesh->triangleCount(), p.mesh->triangleCount()) << p.name;
      EXPECT_LE(p.lods[1].mesh->triangleCount(), p.lods[0].mesh->triangleCount()) << p.name;
    }
    const ab::Mesh fine = atLevel(full, 0), coarse = atLevel(full, 2);
    EXPECT_LT(coarse.triangleCount() * 2, fine.triangleCount());
    const ab::Bounds fb = fine.bounds(), cb = coarse.bounds();
    for (int a = 0; a < 3; ++a) {
      const float tolerance = 0.05f * (fb.max[a] - fb.min[a]);
      EXPECT_NEAR(cb.min[a], fb.min[a], tolerance) << "axis " << a;
      EXPECT_NEAR(cb.max[a], fb.max[a], tolerance) << "axis " << a;
    }
  }
}

// Below the coarse level the airframe is one mesh on the body, at rest; only the gear legs and a
// swing wing keep parts of their own, so they still fold and swing.
TEST(AircraftModel, SmallestLevelMergesTheAirframeAndKeepsWhatMovesFarApart) {
  const char* const models[] = {"aircraft/kestrel.model", "aircraft/halberd.model"};  // fixed and swing wing
  for (const char* id : models) {
    SCOPED_TRACE(id);
    AircraftVisual full = buildAircraftVisual(loadModel(id), teamPaint(QenPSP::Team::ChaGuan), ModelDetail::Full);
    ASSERT_FALSE(full.parts.empty());
    ASSERT_EQ(full.parts[0].name, "Body");
    auto swings = [&](int i) {
      for (; i >= 0; i = full.parts[i].parent)
        if (full.parts[i].animation && full.parts[i].animation->type == AnimType::Wing) return true;
      return false;
    };
    int legs = 0, swingParts = 0;
    for (int i = 0; i < static_cast<int>(full.parts.size()); ++i) {
      const ModelPart& p = full.parts[i];
      if (p.mesh->vertexCount() == 0) continue;
      ASSERT_GE(p.lods.size(), 3u) << p.name;
      const ab::MeshPtr& merged = p.lods[2].mesh;
      const bool leg = p.animation && p.animation->type == AnimType::Gear && p.name != "Door";
      if (i == 0) {
        ASSERT_NE(merged, nullptr);
      } else if (leg || swings(i)) {
        EXPECT_NE(merged, nullptr) << p.name;
        legs += leg;
        swingParts += swings(i);
      } else {
        EXPECT_EQ(merged, nullptr) << p.name << " is drawn twice";
      }
    }
    EXPECT_GE(legs, 3);
    EXPECT_EQ(swingParts > 0, std::string(id) == "aircraft/halberd.model");
    const ab::Mesh coarse = atLevel(full, 2), merged = atLevel(full, 3);
    EXPECT_LT(merged.triangleCount(), coarse.triangleCount());
    // Everything merged sits where its part was: the airframe keeps the full model's box.
    const ab::Bounds fb = atLevel(full, 0).bounds(), mb = merged.bounds();
    for (int a = 0; a < 3; ++a) {
      const float tolerance = 0.05f * (fb.max[a] - fb.min[a]);
      EXPECT_NEAR(mb.min[a], fb.min[a], tolerance) << "axis " << a;
      EXPECT_NEAR(mb.max[a], fb.max[a], tolerance) << "axis " << a;
    }
  }
}

TEST(AircraftModel, FarSilhouetteIsCoarserAndSmallStoresVanishLongBeforeAircraft) {
  const AircraftPaint paint = teamPaint(QenPSP::Team::ChaGuan);
  AircraftVisual jet = buildAircraftVisual(loadModel(kModels[0]), paint, ModelDetail::Low);
  AircraftVisual store = buildAircraftVisual(slimMissile(), paint, ModelDetail::Low);
  for (const AircraftVisual* v : {&jet, &store}) {
    ASSERT_EQ(v->parts.size(), 1u);
    const ModelPart& body = v->parts[0];
    ASSERT_EQ(body.lods.size(), 2u);
    EXPECT_LT(body.lods[0].mesh->triangleCount(), body.mesh->triangleCount());
    // The nozzles (in metal) are a fraction of a pixel past the outline at the silhouette's size.
    const auto& colors = body.lods[0].mesh->colors;
    EXPECT_EQ(std::count(colors.begin(), colors.end(), paint.metal), 0);
    if (v == &jet) {
      EXPECT_GT(std::count(body.mesh->colors.begin(), body.mesh->colors.end(), paint.metal), 0);
    }
    EXPECT_EQ(body.lods[1].mesh, nullptr);
    EXPECT_LT(body.lods[1].belowScreenRadius, body.lods[0].belowScreenRadius);
  }
  // Seen as a 1280×720 picture: a missile goes once its fins are under a pixel, a fighter only
  // when its wings are.
  const float storeGone = referenceDistance(store.radius, store.parts[0].lods[1].belowScreenRadius);
  const float jetGone = referenceDistance(jet.radius, jet.parts[0].lods[1].belowScreenRadius);
  EXPECT_GT(storeGone, 200.0f);
  EXPECT_LT(storeGone, 1000.0f);
  EXPECT_GT(jetGone, 4000.0f);
  // A missile is a thin line well before its length shrinks to a few pixels: its silhouette comes sooner.
  EXPECT_EQ(jet.parts[0].lods[0].belowScreenRadius, kSilhouetteBelowPx);
  EXPECT_GT(store.parts[0].lods[0].belowScreenRadius, 2 * kSilhouetteBelowPx);
  // The full tree ends the same way, for a model that is small while still near (a store on its
  // pylon): the silhouette on the body with every other part hidden, then nothing.
  for (const AircraftModel& m : {loadModel(kModels[0]), slimMissile()}) {
    const AircraftVisual full = buildAircraftVisual(m, paint, ModelDetail::Full);
    const AircraftVisual low = buildAircraftVisual(m, paint, ModelDetail::Low);
    const auto& bodyLods = full.parts[0].lods;
    ASSERT_GE(bodyLods.size(), 2u);
    EXPECT_EQ(bodyLods.back().mesh, nullptr);
    EXPECT_FLOAT_EQ(bodyLods.back().belowScreenRadius, low.parts[0].lods[1].belowScreenRadius);
    const ab::MeshLod& silhouette = bodyLods[bodyLods.size() - 2];
    ASSERT_NE(silhouette.mesh, nullptr);
    EXPECT_EQ(silhouette.mesh->triangleCount(), low.parts[0].lods[0].mesh->triangleCount());
    EXPECT_EQ(silhouette.belowScreenRadius, kTreeSilhouetteBelowPx);
    for (size_t i = 1; i < full.parts.size(); ++i) {
      const ModelPart& p = full.parts[i];
      if (p.mesh->vertexCount() == 0) continue;
      ASSERT_FALSE(p.lods.empty());
      EXPECT_EQ(drawnAt(p, silhouette.belowScreenRadius * 0.9f), nullptr) << p.name;
    }
  }
}
