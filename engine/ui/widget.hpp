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
  virtual void pointer(const PointerEvent& /*e*/) {}
  // Whether pointer events stop here; a hit on a widget that does not handle them goes to the
  // nearest ancestor widget that does (the caption image of a button), or nowhere.
  virtual bool handlesPointer() const { return false; }
  // Whether the screen point hits it (its rectangle, by default).
  virtual bool containsPoint(Vec2 px) const { return rect().containsScreenPoint(px); }
  // Keyboard and text for the focused widget (text input).
  virtual void focusedFrame(const Input& /*input*/) {}
  virtual bool wantsFocus() const { return false; }
  virtual void focusGained() {}
  virtual void focusLost() {}
  // Something drawn over every widget while open (a dropdown's list), and its hit test.
  virtual void drawPopup(DrawList& /*list*/, const UiSystem& /*ui*/) const {}
  virtual bool popupContains(Vec2 /*px*/) const { return false; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class WidgetLayer;
  Ref<RectTransform> rect_;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace ab
