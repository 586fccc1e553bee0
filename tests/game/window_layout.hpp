#pragma once
// What a player would call a broken window, found without drawing: a widget that leaves the
// screen or the panel it sits on, or a text wider or taller than its box. Sizes come from the
// headless text estimate (CJK wide, Latin narrow), which is close enough to the real font to
// catch a box that is plainly too small.
#include <string>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/math/vec.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"

namespace window_layout {

inline constexpr float kSlackPx = 1;

struct Box {
  ab::Vec2 min, max;  // screen px, bottom-left origin
  bool contains(const Box& o, float slack) const {
    return o.min.x >= min.x - slack && o.min.y >= min.y - slack && o.max.x <= max.x + slack && o.max.y <= max.y + slack;
  }
  bool overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
};

inline Box boundsOf(const ab::Widget& w) {
  Box b;
  w.rect().screenBounds(b.min, b.max);
  return b;
}

// What a widget shows: a text's own letters where its alignment puts them in its box (a short
// number in a wide box covers little), anything else its whole rectangle.
inline Box inkOf(const ab::Widget& w) {
  const auto* t = dynamic_cast<const ab::Text*>(&w);
  if (!t) return boundsOf(w);
  const Box b = boundsOf(w);
  const ab::Vec2 boxUnits = t->rect().size();
  const ab::Vec2 perUnit{boxUnits.x > 0 ? (b.max.x - b.min.x) / boxUnits.x : 0, boxUnits.y > 0 ? (b.max.y - b.min.y) / boxUnits.y : 0};
  const ab::Vec2 ink{t->preferredWidth() * perUnit.x, t->preferredHeight() * perUnit.y};
  const ab::Vec2 origin = ab::alignedTextOrigin(b.min, b.max, ink, t->style.align);
  return {origin, {origin.x + ink.x, origin.y + ink.y}};
}

inline std::string describe(const Box& b) {
  return "(" + std::to_string(int(b.min.x)) + "," + std::to_string(int(b.min.y)) + ")-(" + std::to_string(int(b.max.x)) +
         "," + std::to_string(int(b.max.y)) + ")";
}

inline std::string pathOf(const ab::Entity& e) {
  std::string path = e.name();
  for (const ab::Entity* p = e.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// The widget on an entity that gives it a visible rectangle, if any.
inline const ab::Widget* widgetOf(const ab::Entity& e) { return e.getComponent<ab::Widget>(); }

// Every active widget under `root` (itself included) on the screen, every text inside the
// widget that holds it (a panel, a button round its caption) and no wider or taller than its box.
inline std::vector<std::string> problems(const ab::Entity& root, ab::Vec2 screen) {
  constexpr float kSlackUnits = 2;
  const Box onScreen{{0, 0}, screen};
  std::vector<std::string> found;
  for (const ab::Widget* w : root.getComponentsInChildren<ab::Widget>()) {
    if (!w->isActiveAndEnabled()) continue;
    const Box b = boundsOf(*w);
    const std::string name = pathOf(w->entity());
    if (!onScreen.contains(b, kSlackPx)) found.push_back(name + " at " + describe(b) + " leaves the screen");
    const auto* t = dynamic_cast<const ab::Text*>(w);
    if (!t || t->text.empty()) continue;
    for (const ab::Entity* p = w->entity().parent(); p; p = p->parent())
      if (const ab::Widget* holder = widgetOf(*p); holder && holder->isActiveAndEnabled()) {
        if (const Box hb = boundsOf(*holder); !hb.contains(b, kSlackPx))
          found.push_back(name + " at " + describe(b) + " leaves " + pathOf(*p) + " at " + describe(hb));
        break;
      }
    const ab::Vec2 box = t->rect().size();
    if (t->preferredWidth() > box.x + kSlackUnits || t->preferredHeight() > box.y + kSlackUnits)
      found.push_back(name + ": \"" + t->text + "\" needs " + std::to_string(int(t->preferredWidth())) + "x" +
                      std::to_string(int(t->preferredHeight())) + " units in a box of " + std::to_string(int(box.x)) +
                      "x" + std::to_string(int(box.y)));
  }
  return found;
}

// Every active widget under `content` inside the panel `panel` (cards in their strip, rows in
// their window).
inline std::vector<std::string> outside(const ab::Entity& content, const ab::Widget& panel) {
  std::vector<std::string> found;
  const Box pb = boundsOf(panel);
  for (const ab::Widget* w : content.getComponentsInChildren<ab::Widget>())
    if (w->isActiveAndEnabled() && w != &panel)
      if (const Box b = boundsOf(*w); !pb.contains(b, kSlackPx))
        found.push_back(pathOf(w->entity()) + " at " + describe(b) + " leaves " + pathOf(panel.entity()) + " at " +
                        describe(pb));
  return found;
}

// Every active widget of `others` that `window` covers, its own widgets and full-screen dimmers
// aside: a window shown over the battle must leave the controls one reads or uses free.
template <typename WidgetPtr>
std::vector<std::string> covered(const ab::Entity& window, const std::vector<WidgetPtr>& others, ab::Vec2 screen) {
  std::vector<std::string> found;
  const ab::Widget* own = widgetOf(window);
  if (!own || !own->isActiveAndEnabled()) return found;
  const Box wb = boundsOf(*own);
  for (const ab::Widget* w : others) {
    if (!w || !w->isActiveAndEnabled()) continue;
    bool inside = false;
    for (const ab::Entity* e = &w->entity(); e && !inside; e = e->parent()) inside = e == &window;
    if (inside) continue;
    const Box b = inkOf(*w);
    if (b.max.x - b.min.x > screen.x * 0.9f && b.max.y - b.min.y > screen.y * 0.5f) continue;
    if (wb.overlaps(b)) found.push_back(pathOf(window) + " at " + describe(wb) + " covers " + pathOf(w->entity()) + " at " + describe(b));
  }
  return found;
}

// The boxes of the texts drawn in `color` in a frame's draw list (screen px): what the HUD writes
// in its own green, for instance, leaving out the labels that follow units about.
inline std::vector<Box> textsIn(const ab::DrawList& list, ab::Color color) {
  std::vector<Box> boxes;
  for (const ab::DrawCommand& c : list.commands())
    if (c.kind == ab::DrawCommand::Kind::Text && !c.text.empty() && c.color.r == color.r && c.color.g == color.g &&
        c.color.b == color.b && c.color.a == color.a)
      boxes.push_back({c.a, c.a + c.b});
  return boxes;
}

inline std::string join(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += "\n  " + l;
  return all;
}

}  // namespace window_layout
