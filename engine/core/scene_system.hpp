#pragma once
// A per-scene service driven by the frame loop (physics world, renderer, widget layer).
namespace ab {

class Entity;

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // After every component's fixed hook: the physics step and its contacts.
  virtual void fixedStep(float /*dt*/) {}
  virtual void frame(float /*dt*/) {}
  virtual void lateFrame(float /*dt*/) {}
  virtual void draw() {}
  virtual void gui() {}
  // Just before an entity's components are torn down.
  virtual void entityDestroyed(Entity& /*e*/) {}
};

}  // namespace ab
