/*
 * Binds the string keys used in authored content to the C++ members they fill. The one function
 * here is handed the registry and describes the layout asset first, then the two components. Each
 * entry pairs a key with a member pointer, so renaming a member leaves content valid as long as
 * its key stays the same.
 */
#include "game/hud/hud_content.hpp"

#include "engine/content/registry.hpp"
#include "game/fx/qen_audio_control.hpp"
#include "game/hud/hud_layout.hpp"
#include "game/hud/nui.hpp"
#include "game/hud/ui_lock.hpp"

void registerHudContent(ab::ContentRegistry& r) {
  // Every data member of `HudLayout` has an entry here; a member added to the class needs its own
  // before content can set it through this registration.
  r.asset<HudLayout>("HudLayout")
      .field("line", &HudLayout::line)
      .field("warning", &HudLayout::warning)
      .field("lock", &HudLayout::lock)
      .field("shade", &HudLayout::shade)
      .field("lineWidth", &HudLayout::lineWidth)
      .field("fontSize", &HudLayout::fontSize)
      .field("smallFontSize", &HudLayout::smallFontSize)
      .field("glassSize", &HudLayout::glassSize)
      .field("markerSize", &HudLayout::markerSize)
      .field("targetBoxSize", &HudLayout::targetBoxSize)
      .field("horizonWidth", &HudLayout::horizonWidth)
      .field("scopeCentre", &HudLayout::scopeCentre)
      .field("scopeSize", &HudLayout::scopeSize)
      .field("scopeUnits", &HudLayout::scopeUnits)
      .field("mapCentre", &HudLayout::mapCentre)
      .field("mapRadius", &HudLayout::mapRadius)
      .field("rwrCentre", &HudLayout::rwrCentre)
      .field("rwrRadius", &HudLayout::rwrRadius)
      .field("rwrWires", &HudLayout::rwrWires)
      .field("labelOffset", &HudLayout::labelOffset)
      .field("helmetColumn", &HudLayout::helmetColumn)
      .field("helmetEdge", &HudLayout::helmetEdge)
      .field("reducedColumn", &HudLayout::reducedColumn);
  r.component<NUI>("NUI")
      .field("layout", &NUI::layout)
      .field("rwrWarningAudio", &NUI::rwrWarningAudio);
  // The keys copy the members' spelling, including the capital in `Target`.
  r.component<UILock>("UILock").field("Target", &UILock::Target).field("set", &UILock::set);
}
