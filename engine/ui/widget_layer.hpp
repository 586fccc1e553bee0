#pragma once
// The scene's widgets: routes the frame's pointers (mouse button 0 and every touch) to the
// topmost widget under them, keeps the focused widget, and draws the widgets in the GUI pass.
// Created on first use by the widgets themselves; it reads the Input and UiSystem services.
//
// Routing runs in the scene's frame pass, after the components' update. Pointer rules: Down goes
// to the topmost raycast target under the press (or the nearest ancestor that handles pointers;
// a hit on a widget with none is blocked), which becomes the pointer's press target; Drag events (BeginDrag once motion passes kDragThreshold, then Drag
// every frame it moves) and Up go to it; Click follows Up when the release is still over it;
// Drop goes to the widget under the release; Enter/Exit follow the mouse (hover). A locked cursor
// presses nothing.
#include <vector>

#include "engine/core/scene_system.hpp"
#include "engine/core/object.hpp"
#include "engine/math/vec.hpp"

namespace ab {

class Scene;
class Widget;
class Input;
class UiSystem;

inline constexpr float kDragThreshold = 5;  // px a press moves before it counts as a drag

class WidgetLayer : public SceneSystem {
 public:
  explicit WidgetLayer(Scene& scene) : scene_(scene) {}

  void add(Widget* w);
  void remove(Widget* w);

  // The topmost visible raycast target under a screen point, or nullptr.
  Widget* hit(Vec2 px) const;
  Widget* focused() const { return focused_.get(); }
  void setFocus(Widget* w);

  // Runs the pointer routing from `input`; frame() calls it with the Input service.
  void route(const Input& input, const UiSystem* ui);

  void frame(float dt) override;
  void gui() override;
  void entityDestroyed(Entity& e) override;

 private:
  struct PointerState {
    int id = 0;
    Ref<Widget> pressTarget;
    Vec2 pressPosition;
    Vec2 lastPosition;
    bool dragging = false;
  };
  void sortWidgets() const;
  void press(int id, Vec2 pos, int button);
  void move(PointerState& p, Vec2 pos, int button);
  void release(int id, Vec2 pos, int button);
  PointerState* findPointer(int id);

  Scene& scene_;
  mutable std::vector<Ref<Widget>> widgets_;  // in draw order once sorted
  mutable bool dirty_ = true;
  std::vector<PointerState> pointers_;
  Ref<Widget> hovered_;
  Ref<Widget> focused_;
};

}  // namespace ab
