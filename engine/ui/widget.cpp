/*
 * Ties a widget to its entity's RectTransform, and adds it to or removes it from the scene's
 * WidgetLayer as it is enabled or disabled.
 */
#include "engine/ui/widget.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/widget_layer.hpp"

namespace ab {

RectTransform& Widget::rect() {
  if (RectTransform* r = rect_.get()) return *r;
  RectTransform* r = entity().getComponent<RectTransform>();
  if (!r) r = entity().addComponent<RectTransform>();
  rect_ = r;
  return *r;
}

// Even through a const widget this can add the component and fill rect_.
const RectTransform& Widget::rect() const { return const_cast<Widget*>(this)->rect(); }

void Widget::draw(DrawList&, const UiSystem&) const {}

void Widget::onEnable() { scene().system<WidgetLayer>().add(this); }

void Widget::onDisable() {
  hovered_ = pressed_ = false;
  // findSystem() rather than system(), so that disabling a widget does not create a layer.
  if (WidgetLayer* layer = scene().findSystem<WidgetLayer>()) layer->remove(this);
}

}  // namespace ab
