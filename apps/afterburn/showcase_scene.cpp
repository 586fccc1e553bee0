/*
 * Lays out the whole start scene in code: camera, sun, sky, a computed terrain, three jets, smoke,
 * fire and a repeating explosion, with the start menu on top. Registration hands the engine one
 * builder function, which creates the entities in the scene it is given. The helpers stack up: a
 * jet is a root entity with a mesh, two elevon children that swing and a flame child at the
 * nozzle. The height map is shared by the terrain renderer and the smoke, which takes its ground
 * height from it.
 */
#include "apps/afterburn/showcase_scene.hpp"

#include <cmath>
#include <memory>

#include "apps/afterburn/showcase_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_presets.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/sky.hpp"
#include "engine/render/terrain_renderer.hpp"
#include "engine/render/trail_renderer.hpp"
#include "game/menus/menu_scenes.hpp"

using namespace ab;

namespace showcase {

namespace {

// 193 samples span 192 cells, so a side is 192 * 60 = 11520 m.
constexpr int kTerrainSamples = 193;   // per side
constexpr float kTerrainCell = 60;     // m
constexpr float kPrewarmStep = 0.1f;   // s
const Color kChaGuanBase = Color::hex(0x4E7D6A);
const Color kChaGuanTrim = Color::hex(0xC9D8B6);
const Color kDaFangKuaiBase = Color::hex(0xB07A4F);
const Color kDaFangKuaiTrim = Color::hex(0xE8D3B0);

// Rolling hills rising to snowy peaks in the distance, the sea on the left.
std::shared_ptr<HeightMap> makeHeightMap() {
  auto hm = std::make_shared<HeightMap>();
  hm->width = hm->depth = kTerrainSamples;
  hm->cellSize = kTerrainCell;
  hm->heights.resize(size_t(kTerrainSamples) * kTerrainSamples);
  for (int z = 0; z < kTerrainSamples; ++z)
    for (int x = 0; x < kTerrainSamples; ++x) {
      float fx = float(x) / kTerrainSamples, fz = float(z) / kTerrainSamples;
      float hills = 60 * std::sin(fx * 17.0f) * std::cos(fz * 13.0f) + 35 * std::sin(fx * 41.0f + fz * 29.0f);
      // The clamp comes before the square, since squaring a negative distance would raise
      // mountains near the camera too. At fz 0.95 the term is 0.9 squared times 2600, about 2106
      // m, scaled by 0.2 to 1 along x.
      float range = std::pow(std::max(0.0f, fz - 0.45f) * 1.8f, 2.0f) * 2600 *
                    (0.6f + 0.4f * std::sin(fx * 23.0f + 1.3f));
      // Runs from -198 at the left edge through 0 at fx 0.22; the min below caps it at 90 from fx
      // 0.32 on, so the slope ends in a level base under the hills.
      float coast = (fx - 0.22f) * 900;  // below sea level on the left
      hm->heights[size_t(z) * kTerrainSamples + size_t(x)] = std::min(coast, 90.0f) + hills + range;
    }
  return hm;
}

Entity* addMesh(Scene& s, const char* name, Mesh mesh, const Vec3& at, Entity* parent = nullptr) {
  Entity* e = s.createEntity(name, parent);
  if (parent) e->transform().setLocalPosition(at);
  else e->transform().setPosition(at);
  auto* mr = e->addComponent<MeshRenderer>();
  mr->mesh = std::make_shared<Mesh>(std::move(mesh));
  return e;
}

Entity* addJet(Scene& s, const char* name, const Color& base, const Color& trim, int segments) {
  JetMeshes jet = buildJet(base, trim, segments);
  Entity* root = addMesh(s, name, std::move(jet.body), {});
  for (WingPanelMesh* elevon : {&jet.elevonLeft, &jet.elevonRight}) {
    // Told apart by address, which is why the loop runs over pointers; they also let the mesh be
    // moved out of the jet.
    bool left = elevon == &jet.elevonLeft;
    // Placed at the hinge on the wing's trailing edge; the panel's mesh already turns about it.
    Entity* e = addMesh(s, left ? "ElevonL" : "ElevonR", std::move(elevon->mesh),
                        Vec3{left ? -0.9f : 0.9f, -0.1f, -3.7f} + elevon->pivot, root);
    auto* swing = e->addComponent<SurfaceSwing>();
    swing->hingeAxis = elevon->hingeAxis;
    // Both sides share one clock and period, so at each moment their angles are equal in size and
    // opposite in sign.
    swing->amplitudeDeg = left ? 18.0f : -18.0f;
  }
  Entity* flame = s.createEntity("Afterburner", root);
  flame->transform().setLocalPosition(jet.nozzle);
  flame->transform().setLocalRotation(Quat::euler(0, 180, 0));  // blowing backwards
  makeFlame(*flame->addComponent<ParticleSystem>());
  return root;
}

void buildShowcase(Scene& s) {
  Engine& engine = s.engine();
  const auto* settings = engine.service<RenderSettings>();
  const int segments = settings ? settings->detail().meshSegments : 16;

  Entity* camera = s.createEntity("Main Camera");
  camera->setTag(std::string(kMainCameraTag));
  camera->transform().setPositionAndRotation({0, 420, -900}, Quat::euler(8, 0, 0));
  auto* cam = camera->addComponent<Camera>();
  cam->fieldOfView = 60;

  Entity* sun = s.createEntity("Sun");
  sun->transform().setRotation(Quat::euler(38, -35, 0));
  sun->addComponent<Light>();
  Entity* sky = s.createEntity("Sky");
  sky->addComponent<Sky>();
  sky->addComponent<CloudFeed>();

  Entity* terrain = s.createEntity("Terrain");
  // Centres the terrain on x, from -5760 to 5760 m, and starts it 900 m behind the camera.
  terrain->transform().setPosition({-float(kTerrainSamples - 1) * kTerrainCell * 0.5f, 0, -1800});
  auto heights = makeHeightMap();
  terrain->addComponent<TerrainRenderer>()->heightMap = heights;

  // Two jets on display in front of the camera, one of each team.
  Entity* jetA = addJet(s, "JetChaGuan", kChaGuanBase, kChaGuanTrim, segments);
  jetA->transform().setPositionAndRotation({-13, 411, -858}, Quat::euler(-5, 35, 10));
  jetA->addComponent<Spinner>()->degreesPerSecond = 12;
  Entity* jetB = addJet(s, "JetDaFangKuai", kDaFangKuaiBase, kDaFangKuaiTrim, segments);
  jetB->transform().setPositionAndRotation({15, 407, -850}, Quat::euler(0, -140, -15));
  jetB->addComponent<Spinner>()->degreesPerSecond = -9;

  // A third one circles ahead, leaving a trail and a contrail.
  Entity* flyer = addJet(s, "JetCircling", kChaGuanBase, kChaGuanTrim, segments);
  // The orbiter sets the position each frame, so the flyer gets none here. With its default 160
  // m/s, a 320 m radius gives 0.5 rad/s, a lap in about 12.6 s.
  auto* orbit = flyer->addComponent<Orbiter>();
  orbit->center = {0, 520, 100};
  orbit->radius = 320;
  for (float side : {-4.8f, 4.8f}) {
    Entity* tip = s.createEntity("WingTip", flyer);
    tip->transform().setLocalPosition({side, -0.2f, -2.5f});
    auto* trail = tip->addComponent<TrailRenderer>();
    trail->lifetime = 4;
    trail->startWidth = 2.5f;
  }
  Entity* contrail = s.createEntity("Contrail", flyer);
  contrail->transform().setLocalPosition({0, 0.1f, -8});
  contrail->transform().setLocalRotation(Quat::euler(0, 180, 0));
  makeContrail(*contrail->addComponent<ParticleSystem>());
  Entity* vapour = s.createEntity("Vapour", flyer);
  vapour->transform().setLocalPosition({0, 0.6f, 0});
  makeVapour(*vapour->addComponent<ParticleSystem>());

  // Smoke, fire and a repeating explosion on the hills.
  Entity* smoke = s.createEntity("Smoke");
  const Vec3 smokeAt{-120, 0, 0};
  // The height map is sampled in the terrain's own coordinates: -120 - (-5760) = 5640 and 0 -
  // (-1800) = 1800. The result serves as a world height unchanged because the terrain lies at y 0.
  Vec3 local = smokeAt - terrain->transform().position();
  smoke->transform().setPositionAndRotation({smokeAt.x, heights->sample(local.x, local.z), smokeAt.z},
                                            Quat::euler(-90, 0, 0));
  auto* smokeFx = smoke->addComponent<ParticleSystem>();
  makeSmoke(*smokeFx);
  smokeFx->startSize = 14;  // a burning wreck, big enough to read from the camera
  // Must be set before the loop below, which uses it as its bound: 10 s in 0.1 s steps is about
  // 100 simulated steps.
  smokeFx->startLifetime = 10;
  // A column that has been burning a while.
  for (float t = 0; t < smokeFx->startLifetime; t += kPrewarmStep) smokeFx->simulate(kPrewarmStep);
  Entity* fire = s.createEntity("Fire", smoke);
  auto* fireFx = fire->addComponent<ParticleSystem>();
  makeFlame(*fireFx);
  fireFx->startSize = 8;
  fireFx->startLifetime = 0.8f;
  Entity* boom = s.createEntity("Explosion");
  boom->transform().setPosition({110, 330, -350});
  makeExplosion(*boom->addComponent<ParticleSystem>());
  // Looks for the particle system on its own entity, so both must sit on the same one.
  boom->addComponent<ExplosionLoop>();

  buildStartMenuOverlay(s, kStartMenuSceneIndex);
}

}  // namespace

void registerShowcaseScene(Engine& engine) {
  engine.registerScene(kStartMenuSceneIndex, std::string(kStartMenuSceneName), buildShowcase);
}

}  // namespace showcase
