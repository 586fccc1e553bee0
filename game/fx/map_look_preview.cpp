/*
 * Registers a scene that builds the battle map and shows it through one named view. Both
 * registration overloads gather the map, the view and, if the view names one, the aircraft model
 * into a shared Preview; one reads files, the other takes content already loaded. The registered
 * callback holds that Preview and hands it to buildPreview: terrain first, then look, light,
 * clouds and camera, with the aircraft last. A failure on the way goes through report and returns
 * false before anything is registered.
 */
#include "game/fx/map_look_preview.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "game/battle/battle_map.hpp"
#include "game/battle/map_file.hpp"
#include "game/battle/map_generator.hpp"
#include "game/fx/aircraft_model_builder.hpp"
#include "game/fx/aircraft_model_entity.hpp"
#include "game/fx/lazy_clouds.hpp"
#include "game/fx/map_look.hpp"

namespace maplook {
namespace {

// Depth precision: the near plane sits at a share of the distance to what the view looks at, so
// runway paint a few centimetres above the ground stays in front of it kilometres away.
constexpr float kNearShareOfTarget = 0.02f;
// Takes over when the target is closer than 15 m, where the 2% share drops under 0.3 m; a target
// at the camera's own position would otherwise give a near plane of zero.
constexpr float kMinNearClip = 0.3f;  // m
const ab::Vec3 kSunAngles{42, -35, 0};   // deg: a morning sun from the south-east

// Holds its own map and view by value, so the scene callback does not point into the description
// they were taken from.
struct Preview {
  battle::MapDescription map;
  battle::MapView view;
  std::optional<AircraftModel> aircraft;
};

// The lowest point of the model with the gear down, so it can stand on the ground.
float lowestPoint(const AircraftVisual& v) {
  // Starts at 0, so the result is never positive: a model whose vertices all lie above its origin
  // gives 0 and is not lowered.
  float y = 0;
  for (int i = 0; i < static_cast<int>(v.parts.size()); ++i) {
    const ModelPart& p = v.parts[i];
    ab::Mat4 parent = p.parent >= 0 ? v.modelFromPart(p.parent) : ab::Mat4::identity();
    // 1 is the same value addAircraft passes for the gear parts, so the wheels measured here are
    // in the pose that is shown.
    ab::Quat r = p.animation ? ab::Quat::euler(animatedAngles(*p.animation, 1)) : p.rotation;
    ab::Mat4 m = parent * ab::Mat4::trs(p.position, r, ab::Vec3::one());
    for (const ab::Vec3& q : p.mesh->positions) y = std::min(y, m.transformPoint(q).y);
  }
  return y;
}

void addAircraft(ab::Scene& scene, const Preview& p, const battle::HeightMap& heights) {
  AircraftVisual visual = buildAircraftVisual(*p.aircraft, teamPaint(p.view.aircraftTeam), ModelDetail::Full);
  float ground = battle::surfaceHeight(heights.sample(p.view.target.x, p.view.target.z));
  ab::Entity* aircraft = scene.createEntity(p.aircraft->name);
  // The lowest point is zero or negative, so subtracting it lifts the origin: ground at 120 m and
  // wheels 1.8 m below the origin put the aircraft at 121.8 m. The height of the view's target
  // plays no part.
  aircraft->transform().setPositionAndRotation({p.view.target.x, ground - lowestPoint(visual), p.view.target.z},
                                               ab::Quat::euler(0, p.view.aircraftHeading, 0));
  // Parked: gear down, surfaces neutral.
  instantiateAircraftVisual(scene, visual, aircraft, kFullDetailModelName, [](ab::Entity& e, const PartAnimation& a) {
    if (a.type == QenPSP::AnimType::Gear) e.transform().setLocalEulerAngles(animatedAngles(a, 1));
  });
}

void buildPreview(ab::Scene& scene, const Preview& p) {
  // Shared with the map builder, so the aircraft is later stood on the same heights the map was
  // built from.
  auto heights = std::make_shared<battle::HeightMap>(battle::generateHeightMap(p.map));
  battle::BuiltMap built = battle::buildBattleMap(scene, p.map, heights, false);
  addMapLook(scene, built, p.map);

  scene.createEntity("Sun")->addComponent<ab::Light>()->transform().setRotation(ab::Quat::euler(kSunAngles));
  // The battle's cloud layer at its default tuning.
  scene.createEntity("CloudSphere")->addComponent<LazyClouds>();
  ab::Entity* cam = scene.createEntity("Main Camera");
  cam->setTag(std::string(ab::kMainCameraTag));
  cam->transform().setPosition(p.view.position);
  // Needs the position set above, since the direction to the target is taken from where the camera
  // stands.
  cam->transform().lookAt(p.view.target);
  auto* camera = cam->addComponent<ab::Camera>();
  camera->fieldOfView = p.view.fieldOfView;
  // A farClip of zero or less means the view sets none, and the map's fog distance takes its
  // place.
  camera->farClipPlane = p.view.farClip > 0 ? p.view.farClip : p.map.fogDistance;
  // A target 2000 m away gives a near plane of 40 m.
  camera->nearClipPlane = std::max(kMinNearClip, distance(p.view.position, p.view.target) * kNearShareOfTarget);

  if (p.aircraft) addAircraft(scene, p, *heights);
}

}  // namespace

namespace {

// Appends the message and rewrites the error text from the whole list, so problems gathered
// earlier come first. A null error is allowed. The result is false so that a caller can report and
// fail in one statement.
bool report(std::vector<std::string>& problems, const std::string& message, std::string* error) {
  problems.push_back(message);
  if (error) {
    error->clear();
    for (const std::string& line : problems) *error += line + "\n";
  }
  return false;
}

// The view of `map` named `viewName`, or a problem naming the views there are.
const battle::MapView* findView(const battle::MapDescription& map, const std::string& viewName,
                                std::vector<std::string>& problems, std::string* error) {
  if (const battle::MapView* v = map.view(viewName)) return v;
  // Views called tower and runway are listed as (tower, runway); a map without views gives empty
  // brackets.
  std::string names;
  for (const battle::MapView& v : map.views) names += (names.empty() ? "" : ", ") + v.name;
  report(problems, std::string(battle::kBattleMapFile) + ":/fields/views: no view \"" + viewName + "\" (" + names + ")",
         error);
  return nullptr;
}

// The lambda shares ownership of the Preview, which therefore lives as long as the engine keeps
// the callback.
void registerScene(ab::Engine& engine, std::shared_ptr<Preview> preview) {
  engine.registerScene(kMapPreviewSceneIndex, kMapPreviewSceneName,
                       [preview](ab::Scene& scene) { buildPreview(scene, *preview); });
}

}  // namespace

bool registerMapPreviewScene(ab::Engine& engine, const std::string& contentDir, const std::string& viewName,
                             std::string* error) {
  std::vector<std::string> problems;
  auto map = battle::loadMapFile(contentDir, battle::kBattleMapFile, battle::kBattleMapId, &problems);
  if (!map) return report(problems, std::string(battle::kBattleMapFile) + ": the map could not be read", error);
  const battle::MapView* view = findView(*map, viewName, problems, error);
  if (!view) return false;
  auto preview = std::make_shared<Preview>(Preview{*map, *view, std::nullopt});
  // An empty name means a view without an aircraft, which is no error; a name that cannot be
  // loaded fails the registration.
  if (!view->aircraft.empty()) {
    preview->aircraft = loadAircraftModelFile(contentDir, view->aircraft, &problems);
    if (!preview->aircraft) return report(problems, view->aircraft + ".json: the view's aircraft could not be read", error);
  }
  registerScene(engine, preview);
  return true;
}

bool registerMapPreviewScene(ab::Engine& engine, const ab::Content& content, const std::string& viewName,
                             std::string* error) {
  std::vector<std::string> problems;
  const auto* map = content.asset<battle::MapDescription>(battle::kBattleMapId);
  if (!map) return report(problems, std::string("no map \"") + battle::kBattleMapId + "\" in the content", error);
  const battle::MapView* view = findView(*map, viewName, problems, error);
  if (!view) return false;
  auto preview = std::make_shared<Preview>(Preview{*map, *view, std::nullopt});
  if (!view->aircraft.empty()) {
    const auto* model = content.asset<AircraftModel>(view->aircraft);
    if (!model) return report(problems, "no aircraft model \"" + view->aircraft + "\" in the content", error);
    // Copied into the Preview, as the map and view are, so the scene does not use the content's
    // own model object.
    preview->aircraft = *model;
  }
  registerScene(engine, preview);
  return true;
}

}  // namespace maplook
