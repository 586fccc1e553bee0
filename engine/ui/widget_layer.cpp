/*
 * Turns the frame's mouse and touch state into widget events and draws the widgets. Both route()
 * and gui() first sort widgets_ into hierarchy order; gui() draws along that list and hit()
 * searches it backwards, so the widget drawn last is hit first. Each press leaves a PointerState
 * in pointers_ that ties later motion and the release to the widget first pressed, wherever the
 * pointer goes. Widgets are held by Ref and can vanish between sorts, so a Ref is checked before
 * use.
 */
#include "engine/ui/widget_layer.hpp"

#include <algorithm>
#include <unordered_map>

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"

namespace ab {
namespace {

// Path of sibling indices from the scene root: comparing paths gives hierarchy (draw) order.
std::vector<uint32_t> hierarchyPath(const Entity& e, const std::unordered_map<const Entity*, uint32_t>& rootOrder) {
  std::vector<uint32_t> path;
  const Entity* at = &e;
  while (const Entity* p = at->parent()) {
    const auto& kids = p->transform().children();
    uint32_t i = 0;
    while (i < kids.size() && &kids[i]->entity() != at) ++i;
    path.push_back(i + 1);  // 0 is kept for the entity's own components, which come first
    at = p;
  }
  auto it = rootOrder.find(at);
  path.push_back(it == rootOrder.end() ? UINT32_MAX : it->second);
  // Collected from the entity up to its root, then reversed: the fourth child of the first child
  // of root 2 gives {2, 1, 4}.
  std::reverse(path.begin(), path.end());
  return path;
}

// The nearest widget from `w` upwards that takes pointer events.
Widget* pointerHandler(Widget* w) {
  if (!w) return nullptr;
  // The search covers every widget on w's own entity first, so one beside w may take the event.
  // raycastTarget is not checked: a widget that cannot be hit itself still handles hits on its
  // descendants.
  for (Entity* e = &w->entity(); e; e = e->parent())
    for (Widget* c : e->getComponents<Widget>())
      if (c->isActiveAndEnabled() && c->handlesPointer()) return c;
  return nullptr;
}

}  // namespace

void WidgetLayer::add(Widget* w) {
  Ref<Widget> r(w);
  if (std::find(widgets_.begin(), widgets_.end(), r) == widgets_.end()) widgets_.push_back(r);
  dirty_ = true;
}

void WidgetLayer::remove(Widget* w) {
  Ref<Widget> r(w);
  std::erase(widgets_, r);
  if (hovered_ == r) hovered_.reset();
  if (focused_ == r) {
    // Cleared before the call, so focusLost() already finds no focused widget.
    focused_.reset();
    w->focusLost();
  }
}

void WidgetLayer::sortWidgets() const {
  std::erase_if(widgets_, [](const Ref<Widget>& w) { return !w; });
  // Re-sorted every frame: parents and sibling order can change without telling us.
  // Only the widgets' roots are placed, by their place in the scene's list (the same order as among
  // roots alone): a large scene's entities are not touched one by one every frame.
  std::unordered_map<const Entity*, uint32_t> rootOrder;
  for (const Ref<Widget>& w : widgets_) {
    const Entity* root = &w->entity();
    while (const Entity* p = root->parent()) root = p;
    // UINT32_MAX marks a root not yet placed. emplace() ignores repeats, so 40 widgets under 2
    // roots leave 2 to find, and the scan below stops once both are placed.
    rootOrder.emplace(root, UINT32_MAX);
  }
  size_t unplaced = rootOrder.size();
  const auto& entities = scene_.entities();
  for (size_t i = 0; i < entities.size() && unplaced > 0; ++i)
    if (auto it = rootOrder.find(entities[i].get()); it != rootOrder.end()) {
      it->second = uint32_t(i);
      --unplaced;
    }
  std::vector<std::pair<std::vector<uint32_t>, Ref<Widget>>> keyed;
  keyed.reserve(widgets_.size());
  for (const Ref<Widget>& w : widgets_) {
    auto path = hierarchyPath(w->entity(), rootOrder);
    // An entity's own widgets, in component order, before its children.
    const auto& comps = w->entity().components();
    uint32_t ci = 0;
    while (ci < comps.size() && comps[ci].get() != w.get()) ++ci;
    // The 0 sorts an entity's widgets before its children, whose step is at least 1: a widget on
    // root 2 gets {2, 0, ci}, one on its first child {2, 1, 0, ci}.
    path.push_back(0);
    path.push_back(ci);
    keyed.emplace_back(std::move(path), w);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) widgets_[i] = keyed[i].second;
  dirty_ = false;
}

Widget* WidgetLayer::hit(Vec2 px) const {
  // gui() paints the focused widget's popup over all the others, so it is tested first, whatever
  // its raycastTarget says.
  if (Widget* f = focused_.get(); f && f->isActiveAndEnabled() && f->popupContains(px)) return f;
  if (dirty_) sortWidgets();
  for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) {
    Widget* w = it->get();
    if (w && w->isActiveAndEnabled() && w->raycastTarget && w->containsPoint(px)) return w;
  }
  return nullptr;
}

void WidgetLayer::setFocus(Widget* w) {
  Widget* old = focused_.get();
  if (old == w) return;
  // Stored before the callbacks, so focusLost() already sees the new focus in focused().
  focused_ = w;
  if (old) old->focusLost();
  if (w) w->focusGained();
}

WidgetLayer::PointerState* WidgetLayer::findPointer(int id) {
  for (PointerState& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

static void send(Widget* w, PointerEventKind kind, const PointerEvent& base) {
  if (!w || !w->isActiveAndEnabled()) return;
  PointerEvent e = base;
  e.kind = kind;
  w->pointer(e);
}

void WidgetLayer::press(int id, Vec2 pos, int button) {
  if (findPointer(id)) release(id, pos, button);  // a lost release: end the old press first
  Widget* target = pointerHandler(hit(pos));
  if (!target || !target->wantsFocus()) setFocus(nullptr);
  if (target && target->wantsFocus()) setFocus(target);
  // Kept even with no target, so the pointer's motion is tracked and a drag begun over nothing can
  // still end in a Drop.
  pointers_.push_back({id, Ref<Widget>(target), pos, pos, false});
  if (!target) return;
  target->pressed_ = true;
  send(target, PointerEventKind::Down, {PointerEventKind::Down, id, button, pos, {}, pos, false});
}

void WidgetLayer::move(PointerState& p, Vec2 pos, int button) {
  const Vec2 delta = pos - p.lastPosition;
  if (delta == Vec2{}) return;
  p.lastPosition = pos;
  Widget* target = p.pressTarget.get();
  PointerEvent e{PointerEventKind::Drag, p.id, button, pos, delta, p.pressPosition, p.dragging};
  // The distance is taken from the press point, not the last position: after a press at (100,
  // 100), a move to (103, 100) is 3 px and sends nothing, then (103, 104) is 5 px and sends
  // BeginDrag and Drag.
  if (!p.dragging && (pos - p.pressPosition).length() >= kDragThreshold) {
    p.dragging = e.dragging = true;
    send(target, PointerEventKind::BeginDrag, e);
  }
  if (p.dragging) send(target, PointerEventKind::Drag, e);
}

void WidgetLayer::release(int id, Vec2 pos, int button) {
  PointerState* ps = findPointer(id);
  if (!ps) return;
  // The last motion is handled first, so a press can still become a drag on the release itself.
  move(*ps, pos, button);
  // A copy, since the erase below destroys the entry ps points to.
  const PointerState p = *ps;
  std::erase_if(pointers_, [id](const PointerState& s) { return s.id == id; });
  Widget* target = p.pressTarget.get();
  const PointerEvent e{PointerEventKind::Up, id, button, pos, {}, p.pressPosition, p.dragging};
  if (target) target->pressed_ = false;
  send(target, PointerEventKind::Up, e);
  Widget* under = pointerHandler(hit(pos));
  // A drag that ends on the widget it began on also sends Click; e.dragging tells the two apart.
  if (target && under == target) send(target, PointerEventKind::Click, e);
  if (p.dragging) {
    send(target, PointerEventKind::EndDrag, e);
    if (under) send(under, PointerEventKind::Drop, e);
  }
}

void WidgetLayer::route(const Input& input, const UiSystem*) {
  sortWidgets();
  if (!input.cursorLocked()) {
    const Vec2 m = input.mousePosition();
    Widget* over = pointerHandler(hit(m));
    if (over != hovered_.get()) {
      const PointerEvent e{PointerEventKind::Enter, kMousePointerId, 0, m, input.mouseDelta(), m, false};
      if (Widget* old = hovered_.get()) {
        old->hovered_ = false;
        send(old, PointerEventKind::Exit, e);
      }
      hovered_ = over;
      if (over) {
        over->hovered_ = true;
        send(over, PointerEventKind::Enter, e);
      }
    }
    // Checked in the order down, held, up, so a press and release within one frame can still give
    // Down, Up and Click.
    if (input.getMouseButtonDown(0)) press(kMousePointerId, m, 0);
    if (PointerState* p = findPointer(kMousePointerId); p && input.getMouseButton(0)) move(*p, m, 0);
    if (input.getMouseButtonUp(0)) release(kMousePointerId, m, 0);
  } else if (findPointer(kMousePointerId)) {
    release(kMousePointerId, input.mousePosition(), 0);  // locking the cursor ends a press
  }

  // Finger ids share pointers_ with kMousePointerId and must differ from it.
  for (const Touch& t : input.touches()) {
    switch (t.phase) {
      case TouchPhase::Began:
        press(t.fingerId, t.position, 0);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (PointerState* p = findPointer(t.fingerId)) move(*p, t.position, 0);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (!findPointer(t.fingerId)) press(t.fingerId, t.position, 0);  // a tap within one frame
        release(t.fingerId, t.position, 0);
        break;
    }
  }

  // Comes last, so a widget focused by a press in this frame gets its input at once.
  if (Widget* f = focused_.get(); f && f->isActiveAndEnabled()) f->focusedFrame(input);
}

void WidgetLayer::frame(float) {
  const Engine& engine = scene_.engine();
  if (const Input* input = engine.service<Input>()) route(*input, engine.service<UiSystem>());
}

void WidgetLayer::gui() {
  UiSystem* ui = scene_.engine().service<UiSystem>();
  if (!ui) return;
  sortWidgets();
  DrawList& list = ui->drawList();
  const DrawLayer previous = list.layer();
  list.setLayer(DrawLayer::Widgets);
  // draw() must not enable or disable widgets, because that changes widgets_ during the loop.
  for (const Ref<Widget>& w : widgets_)
    if (Widget* p = w.get(); p && p->isActiveAndEnabled()) p->draw(list, *ui);
  if (Widget* f = focused_.get(); f && f->isActiveAndEnabled()) f->drawPopup(list, *ui);
  list.setLayer(previous);
}

void WidgetLayer::entityDestroyed(Entity&) { dirty_ = true; }

}  // namespace ab
