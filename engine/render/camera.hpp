#pragma once
// A perspective camera on an entity. Works headless: projection uses the RenderSettings
// screen size (1280×720 when no service is registered).
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/mat4.hpp"

namespace ab {

class Scene;

// Tag that makes a camera the scene's main camera.
inline constexpr std::string_view kMainCameraTag = "MainCamera";

class Camera : public Component {
 public:
  float fieldOfView = 60;       // deg, vertical
  float nearClipPlane = 0.3f;   // m
  float farClipPlane = 30000;   // m
  int depth = 0;                // cameras draw in increasing depth; the last one drawn is on top

  // The enabled camera on an entity tagged "MainCamera"; failing that, the first enabled camera.
  static Camera* main(const Scene& scene);
  // The scene's enabled cameras in the order they were enabled (what the renderer draws).
  static const std::vector<Camera*>& enabledCameras(const Scene& scene);
  // The camera drawing right now; null outside drawing (and always null headless).
  static Camera* current();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // Pixels from the bottom-left corner; z = distance in front of the camera along its forward axis
  // in metres. Points behind the camera come out with negative z (and mirrored x, y).
  Vec3 worldToScreenPoint(const Vec3& world) const;
  // A screen point (pixels from the bottom-left, z = distance in front) back to the world.
  Vec3 screenToWorldPoint(const Vec3& screen) const;
  // Direction from the camera through a screen pixel (bottom-left origin), unit length.
  Vec3 screenPointToDirection(const Vec2& screen) const;

  Mat4 viewMatrix() const;        // world to camera (left-handed, looking down +z)
  Mat4 projectionMatrix() const;  // camera to clip, clip depth −1..1


 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class CurrentCameraScope;
};

// Marks the camera being drawn for the length of a scope (used by the renderer).
class CurrentCameraScope {
 public:
  explicit CurrentCameraScope(Camera* c);
  ~CurrentCameraScope();
  CurrentCameraScope(const CurrentCameraScope&) = delete;
  CurrentCameraScope& operator=(const CurrentCameraScope&) = delete;

 private:
  Camera* previous_;
};

}  // namespace ab
