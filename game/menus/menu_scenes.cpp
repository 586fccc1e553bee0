/*
 * Builds the hangar scene and the start menu's overlay out of code-made scenery and content
 * templates. registerHangarScene hands BuildHangar to the engine, which calls it to fill the
 * scene: scenery first, then the catalogue, the camera, the hangar widgets and the settings
 * screen. The links between these separate templates are set at the end, once the objects exist.
 * Each template goes through Find, so a missing one costs a warning and its own part of the scene.
 */
#include "game/menus/menu_scenes.hpp"

#include <memory>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sky.hpp"
#include "game/menus/main_ui.hpp"
#include "game/menus/settings_screen.hpp"

namespace {

// The apron the display stand sits on, seen from the front-left quarter with the aircraft left
// of centre (the figures panel takes the right third).
const ab::Vec3 kStandPosition{0, 1.2f, 0};
// BuildHangar turns the hangar root by this yaw, and UpdateVehicle gives the aircraft copy the
// root's rotation.
constexpr float kStandYaw = 200;        // deg: the aircraft's nose turned towards the camera
constexpr float kCameraPivotYaw = 35;   // deg, relative to the stand
constexpr float kCameraPitch = 6;       // deg, looking slightly down
constexpr float kCameraLead = 5;        // deg of yaw that puts the stand left of centre
constexpr float kCameraFov = 17;        // deg
constexpr float kCameraHeight = 1.5f;   // m above the stand
constexpr float kStandRadius = 7;     // m
const ab::Color kApron = ab::Color::hex(0x8A847A);
const ab::Color kStand = ab::Color::hex(0x3A4048);
const ab::Color kStandRing = ab::Color::hex(0xFFD24A);

// A missing content service and an unknown id end alike, in a warning and null, so callers test
// only the pointer.
const ab::Template* Find(const ab::Content* content, std::string_view id) {
  const ab::Template* t = content ? content->findTemplate(id) : nullptr;
  if (!t) ab::log::warn("hangar: no template \"" + std::string(id) + "\" in the content");
  return t;
}

ab::Entity* AddMesh(ab::Scene& s, const char* name, ab::Mesh mesh, const ab::Vec3& at) {
  ab::Entity* e = s.createEntity(name);
  e->transform().setPosition(at);
  e->addComponent<ab::MeshRenderer>()->mesh = std::make_shared<ab::Mesh>(std::move(mesh));
  return e;
}

void BuildHangar(ab::Scene& s) {
  const auto* content = s.engine().service<ab::Content>();
  s.createEntity("Sky")->addComponent<ab::Sky>();
  ab::Entity* sun = s.createEntity("KeyLight");
  sun->transform().setRotation(ab::Quat::euler(40, -30, 0));
  sun->addComponent<ab::Light>();
  // The box is 1 m high and centred at -0.5, which puts its top face at y = 0, the level the stand
  // and its ring rise from.
  AddMesh(s, "Apron", ab::makeBox({4000, 1, 4000}, kApron), {0, -0.5f, 0});
  // Centred at 0.4 with a height of 0.8, the stand spans y = 0 to 0.8; the turn of -90 degrees
  // about x sets the cylinder's axis upright.
  AddMesh(s, "Stand", ab::makeCylinder(kStandRadius, kStandRadius, 0.8f, 48, kStand), {0, 0.4f, 0})
      ->transform()
      .setRotation(ab::Quat::euler(-90, 0, 0));
  // The ring is 0.3 m wider than the stand but only 0.1 m high, so it shows as a rim around the
  // foot.
  AddMesh(s, "StandRing", ab::makeCylinder(kStandRadius + 0.3f, kStandRadius + 0.3f, 0.1f, 48, kStandRing), {0, 0.05f, 0})
      ->transform()
      .setRotation(ab::Quat::euler(-90, 0, 0));

  ab::Entity* catalogue = nullptr;
  if (const ab::Template* t = Find(content, kCatalogueTemplate)) catalogue = s.instantiate(*t, {}, {});

  ab::Entity* pivot = s.createEntity("CameraPivot");
  // The yaw is 200 + 180 + 35 = 415, the same as 55 degrees, and the pivot sits at 1.2 + 1.5 = 2.7
  // m.
  pivot->transform().setPositionAndRotation(kStandPosition + ab::Vec3{0, kCameraHeight, 0},
                                            ab::Quat::euler(kCameraPitch, kStandYaw + 180 + kCameraPivotYaw, 0));
  // The camera is a child of the pivot, so main_ui::UpdateVehicle can change its distance through
  // the local position alone while the pivot keeps the view direction.
  ab::Entity* camEntity = s.createEntity("Main Camera", pivot);
  camEntity->setTag(std::string(ab::kMainCameraTag));
  camEntity->transform().setLocalRotation(ab::Quat::euler(0, kCameraLead, 0));
  auto* cam = camEntity->addComponent<ab::Camera>();
  cam->fieldOfView = kCameraFov;

  const ab::Template* hangar = Find(content, kHangarTemplate);
  // Without the hangar template the scene keeps its sky, stand and camera but gets neither widgets
  // nor a settings screen.
  if (!hangar) return;
  ab::Entity* root = s.instantiate(*hangar, kStandPosition, ab::Quat::euler(0, kStandYaw, 0));
  // After the hangar's widgets, so that the settings screen draws over them and takes the pointer.
  ab::Entity* settings = nullptr;
  if (const ab::Template* t = Find(content, kSettingsTemplate)) settings = s.instantiate(*t, {}, {});
  // main_ui gets its camera, catalogue and settings screen here because they are made outside its
  // own template. Each link is optional; one that cannot be made leaves the field as it was.
  if (auto* ui = root ? root->getComponent<main_ui>() : nullptr) {
    ui->camera = cam;
    if (catalogue) ui->aircraftl = catalogue;
    if (auto* screen = settings ? settings->getComponent<SettingsScreen>() : nullptr) {
      screen->reloadScene = kHangarSceneIndex;
      ui->settingsScreen = screen;
    }
  }
}

}  // namespace

void registerHangarScene(ab::Engine& engine) {
  engine.registerScene(kHangarSceneIndex, std::string(kHangarSceneName), BuildHangar);
}

// The settings screen is created first, so it is already in the scene when meu::start searches for
// it.
void buildStartMenuOverlay(ab::Scene& s, int ownIndex) {
  const auto* content = s.engine().service<ab::Content>();
  if (const ab::Template* t = Find(content, kSettingsTemplate))
    if (ab::Entity* settings = s.instantiate(*t, {}, {}))
      if (auto* screen = settings->getComponent<SettingsScreen>()) screen->reloadScene = ownIndex;
  if (const ab::Template* t = Find(content, kStartMenuTemplate)) s.instantiate(*t, {}, {});
}
