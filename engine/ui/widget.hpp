#pragma once
// Base of every retained widget: a component on an entity that also carries a RectTransform.
// The scene's WidgetLayer finds widgets, routes pointer input to them and draws them in the GUI
// pass; a widget is shown and hit while it is active and enabled.
#include "engine/core/component.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ab {

class DrawList;
class UiSystem;
class Input;

class Widget : public Component {
 public:
  bool raycastTarget = true;  // receives pointer events
  bool interactable = true;

  // The RectTransform on this entity, added with defaults when missing.
  RectTransform& rect();
  const RectTransform& rect() const;
  bool hovered() const { return hovered_; }
  bool pressed() const { return pressed_; }

  // WidgetLayer calls these.
  virtual void draw(DrawList& list, const UiSystem& ui) const;
  virtual void pointer(const PointerEvent& e);
  // Keyboard and text for the focused widget (text input).
  virtual void focusedFrame(const Input& /*input*/) {}
  virtual bool wantsFocus() const { return false; }
  virtual void focusLost() {}
  // Order of drawing and hit-testing: depth-first by the hierarchy, later siblings on top.
  int drawOrder() const { return drawOrder_; }

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class WidgetLayer;
  Ref<RectTransform> rect_;
  bool hovered_ = false;
  bool pressed_ = false;
  int drawOrder_ = 0;
};

}  // namespace ab
