#include "apps/afterburn/showcase_panel.hpp"

#include "apps/afterburn/showcase_scene.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/storage/store.hpp"
#include "engine/ui/text.hpp"

using namespace ab;

namespace showcase {

namespace {

// Anchored to the top-left corner, pivot at the top-left, offsets in layout units.
void placeTopLeft(RectTransform& r, Vec2 position, Vec2 size) {
  r.anchorMin = r.anchorMax = {0, 1};
  r.pivot = {0, 1};
  r.anchoredPosition = {position.x, -position.y};
  r.sizeDelta = size;
}

}  // namespace

void buildPanel(Scene& s) {
  // A damaged settings file was replaced at start: say so where the player looks.
  if (const Store* store = s.engine().service<Store>(); store && store->recoveredFromDamage()) {
    auto* notice = s.createEntity("SettingsNotice")->addComponent<Text>();
    notice->text = kSettingsResetNotice;
    notice->style.fontSize = 36;
    notice->style.color = Color::hex(0xFFB02E);
    notice->style.outline = true;
    placeTopLeft(notice->rect(), kNoticePosition, kNoticeSize);
  }
}

}  // namespace showcase
