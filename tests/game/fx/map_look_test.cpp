// The map's look: paved areas and buildings stand on the flat airfield pad, and the preview shows
// each named view with its aircraft parked on the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/battle/battle_content.hpp"
#include "game/battle/map_file.hpp"
#include "game/core/core_content.hpp"
#include "game/fx/aircraft_model.hpp"
#include "game/fx/map_look.hpp"
#include "game/fx/map_look_preview.hpp"

namespace {

// A failed load does not stop the test here: each reported problem becomes a non-fatal failure and
// the caller gets a default MapDescription. Callers therefore assert that the airfields or views
// they need exist before using them.
battle::MapDescription shippedMap() {
  std::vector<std::string> problems;
  auto map = battle::loadMapFile(ab::findContentDir(), battle::kBattleMapFile, battle::kBattleMapId, &problems);
  for (const std::string& p : problems) ADD_FAILURE() << p;
  return map.value_or(battle::MapDescription{});
}

}  // namespace

TEST(MapLook, AirfieldMeshesStayOnTheFlatPad) {
  battle::MapDescription map = shippedMap();
  ASSERT_FALSE(map.airfields.empty());
  for (const battle::AirfieldLayout& a : map.airfields) {
    SCOPED_TRACE(a.name);
    for (const ab::Mesh& m : {maplook::makeRunwayMesh(a), maplook::makeAirfieldBuildings(a)}) {
      ASSERT_GT(m.triangleCount(), 10u);
      for (const ab::Vec3& p : m.positions) {
        // Mesh z runs from the runway's middle, the pad limits from its start. With a runwayLength
        // of 2000, z = -1000 becomes 0 and z = 1000 becomes 2000, so padOverrun is the room
        // allowed beyond both ends.
        float along = p.z + a.runwayLength / 2;  // the airfield entity stands at the runway's middle
        EXPECT_GE(p.x, -a.padLeft);
        EXPECT_LE(p.x, a.padRight);
        EXPECT_GE(along, -a.padOverrun);
        EXPECT_LE(along, a.runwayLength + a.padOverrun);
        EXPECT_GE(p.y, -0.01f) << "nothing sinks into the field";
      }
    }
  }
}

TEST(MapLookPreview, EveryViewLooksAtItsTargetAndParksItsAircraft) {
  battle::MapDescription map = shippedMap();
  // The loop below visits whatever map.views holds and would pass on an empty list, so these three
  // names are required first.
  for (const char* name : {"overview", "airfield-cha", "aircraft-closeup"}) ASSERT_NE(map.view(name), nullptr) << name;
  for (const battle::MapView& view : map.views) {
    SCOPED_TRACE(view.name);
    // A new engine for each view, since every view registers under the same kMapPreviewSceneIndex.
    ab::Engine engine;
    std::string error;
    ASSERT_TRUE(maplook::registerMapPreviewScene(engine, ab::findContentDir(), view.name, &error)) << error;
    engine.loadScene(maplook::kMapPreviewSceneIndex);
    engine.step();
    ab::Camera* cam = ab::Camera::main(engine.scene());
    ASSERT_NE(cam, nullptr);
    // A camera that looks at the target projects it to the middle of the picture, here within one
    // pixel each way.
    ab::Vec3 screen = cam->worldToScreenPoint(view.target);
    EXPECT_NEAR(screen.x, cam->pixelWidth() / 2.0f, 1.0f);
    EXPECT_NEAR(screen.y, cam->pixelHeight() / 2.0f, 1.0f);
    EXPECT_GE(cam->farClipPlane, distance(view.position, view.target));
    if (view.aircraft.empty()) continue;
    // The wheels touch the runway: the lowest drawn point of the parked aircraft is the ground.
    float lowest = 1e9f;
    for (ab::MeshRenderer* r : engine.scene().findComponents<ab::MeshRenderer>()) {
      // Names are compared at the top of the hierarchy, because a mesh may hang several levels
      // below the entity that names the object. Whatever is not under the map's own roots counts
      // as the parked aircraft, so another root with meshes would also enter the minimum.
      ab::Entity* top = &r->entity();
      while (top->parent()) top = top->parent();
      if (top->name() == "Battle map" || top->name() == map.title) continue;
      // Mesh positions are local, so each goes through its entity's world matrix before its height
      // is compared with the field's elevation.
      ab::Mat4 m = r->transform().localToWorld();
      for (const ab::Vec3& p : r->mesh->positions) lowest = std::min(lowest, m.transformPoint(p).y);
    }
    const battle::AirfieldLayout* field = map.airfield(view.aircraftTeam);
    ASSERT_NE(field, nullptr);
    EXPECT_NEAR(lowest, field->elevation, 0.05f);
  }
}

// The error has to name both the rejected view and one on offer, and a refusal must leave the
// scene index unregistered.
TEST(MapLookPreview, AnUnknownViewIsRefusedWithTheKnownOnes) {
  ab::Engine engine;
  std::string error;
  EXPECT_FALSE(maplook::registerMapPreviewScene(engine, ab::findContentDir(), "nowhere", &error));
  EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
  EXPECT_NE(error.find("overview"), std::string::npos) << error;
  EXPECT_FALSE(engine.hasScene(maplook::kMapPreviewSceneIndex));
}

TEST(MapLookPreview, LoadedContentServesTheSameViews) {
  ab::ContentRegistry registry;
  registerCoreContent(registry);
  registerBattleContent(registry);
  registerAircraftModelContent(registry);
  std::vector<ab::ContentFile> files;
  for (const char* file : {battle::kBattleMapFile, "aircraft/lancer.model.json"}) {
    std::ifstream in(ab::findContentDir() + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    files.push_back({file, text.str()});
  }
  auto content = ab::Content::load(registry, files);
  for (const auto& p : content->problems()) ADD_FAILURE() << p.line();
  ab::Engine engine;
  std::string error;
  // The refused call comes first on the same engine, so the accepted one also shows that a refusal
  // does not block a later registration.
  EXPECT_FALSE(maplook::registerMapPreviewScene(engine, *content, "nowhere", &error));
  EXPECT_NE(error.find("aircraft-closeup"), std::string::npos) << error;
  ASSERT_TRUE(maplook::registerMapPreviewScene(engine, *content, "aircraft-closeup", &error)) << error;
  engine.loadScene(maplook::kMapPreviewSceneIndex);
  engine.step();
  EXPECT_NE(engine.scene().find("Lancer"), nullptr) << "the view's aircraft is parked";
}
