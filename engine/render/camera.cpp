/*
 * Keeps a per-scene list of enabled cameras and converts points between world space and screen
 * pixels. Enabling and disabling edit the list, which the main-camera lookup and the renderer's
 * list then read. Both conversions share one perspective model built from the vertical field of
 * view, the screen size and the entity's position and rotation, so they undo each other away from
 * the camera plane. The camera being drawn is a single global pointer, set and restored by scopes.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/render_settings.hpp"

namespace ab {

namespace {
Camera* gCurrent = nullptr;
// Keeps the projection finite for a point exactly in the camera plane.
constexpr float kMinDepth = 1e-6f;
}  // namespace

// The scene's enabled cameras in the order they were enabled. Units ask for the main camera
// every frame, so it must not cost a walk over every component of a scene full of bullets.
struct SceneCameras : SceneSystem {
  explicit SceneCameras(Scene&) {}
  std::vector<Camera*> enabled;
};

void Camera::onEnable() {
  auto& list = scene().system<SceneCameras>().enabled;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::onDisable() {
  // Looks the list up without asking for a new one; a camera that isn't listed is simply not
  // found.
  if (auto* cams = scene().findSystem<SceneCameras>()) std::erase(cams->enabled, this);
}

Camera* Camera::main(const Scene& scene) {
  const auto* cams = scene.findSystem<SceneCameras>();
  if (!cams) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : cams->enabled) {
    if (!c->isActiveAndEnabled() || c->entity().destroying()) continue;
    if (c->entity().compareTag(kMainCameraTag)) return c;
    // Only a fallback: the loop goes on, since a tagged camera enabled later still wins.
    if (!first) first = c;
  }
  return first;
}

const std::vector<Camera*>& Camera::enabledCameras(const Scene& scene) {
  // Static, so the returned reference stays valid when the scene has no list.
  static const std::vector<Camera*> kNone;
  const auto* cams = scene.findSystem<SceneCameras>();
  return cams ? cams->enabled : kNone;
}

Camera* Camera::current() { return gCurrent; }

// The old pointer is saved before it is overwritten, so nested scopes must end in reverse order.
CurrentCameraScope::CurrentCameraScope(Camera* c) : previous_(gCurrent) { gCurrent = c; }
CurrentCameraScope::~CurrentCameraScope() { gCurrent = previous_; }

int Camera::pixelWidth() const {
  const auto* s = engine().service<RenderSettings>();
  return s ? s->screenWidth() : kDefaultScreenWidth;
}

int Camera::pixelHeight() const {
  const auto* s = engine().service<RenderSettings>();
  return s ? s->screenHeight() : kDefaultScreenHeight;
}

float Camera::aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
  const Transform& t = transform();
  Vec3 local = t.rotation().inverse() * (world - t.position());
  float depth = local.z;
  // Clamps only the divisor and keeps its sign; the returned z is the true depth.
  float w = std::fabs(depth) < kMinDepth ? (depth < 0 ? -kMinDepth : kMinDepth) : depth;
  float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  float ndcX = local.x / (w * tanHalf * aspect());
  // At 60 degrees and 720 rows, a point 1 up and 2 ahead gives 1 / (2 * 0.577) = 0.866, so y is
  // about 672.
  float ndcY = local.y / (w * tanHalf);
  return {(ndcX * 0.5f + 0.5f) * float(pixelWidth()), (ndcY * 0.5f + 0.5f) * float(pixelHeight()), depth};
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
  float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  float ndcX = screen.x / float(pixelWidth()) * 2 - 1;
  float ndcY = screen.y / float(pixelHeight()) * 2 - 1;
  Vec3 local{ndcX * tanHalf * aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z};
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::screenPointToDirection(const Vec2& screen) const {
  // Any positive depth gives the same direction; zero would collapse onto the camera itself.
  return (screenToWorldPoint({screen.x, screen.y, 1}) - transform().position()).normalized();
}

Mat4 Camera::viewMatrix() const {
  // Unit scale keeps the entity's own scale out of the view, as in worldToScreenPoint.
  return Mat4::trs(transform().position(), transform().rotation(), Vec3::one()).inverse();
}

Mat4 Camera::projectionMatrix() const {
  return Mat4::perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

}  // namespace ab
