// The kill feed: a fixed set of rows that move up one slot per kill; the row that falls off the
// top is hidden and becomes the spare that takes the next kill at the bottom.
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/battle/info_bar.hpp"
#include "game/combat/vehicle_identity.hpp"

using namespace QenPSP;

namespace {

// A missing child or component gives an empty reference, which the feed tests before each use, so
// a row template may leave out a widget.
template <class T>
ab::Ref<T> childWidget(ab::Entity& row, const char* name) {
  ab::Entity* c = row.findChild(name);
  return ab::Ref<T>(c ? c->getComponent<T>() : nullptr);
}

void moveX(ab::Widget* w, float x) {
  if (w) w->rect().anchoredPosition.x = x;
}

}  // namespace

// Levels run from 0 at the top to killbar_length - 1 at the bottom, one bar each. Without a
// template or base the bars still exist with empty references, so kills are still recorded in
// killFeed_.
void InfoBar::Create_KillBars() {
  killbar_scores.clear();
  const ab::Template* tpl = kb_kill_bar.get();
  ab::Entity* base = kb_kill_bar_base.get();
  for (int i = 0; i < killbar_length; ++i) {
    auto bar = std::make_shared<Kill_Bar_UI>();
    if (tpl && base) {
      ab::Entity* row = scene().instantiate(*tpl, base);
      bar->kb_base = row;
      bar->killer = childWidget<ab::Text>(*row, "KILLER");
      bar->killed = childWidget<ab::Text>(*row, "KILLED");
      bar->type = childWidget<ab::UiImage>(*row, "KILL_TYPE");
      row->setActive(false);
    }
    bar->level = i;
    bar->display = false;
    killbar_scores.push_back(std::move(bar));
  }
}

// Works in three passes: place each row by its level and find the lowest one, write the kill into
// that row, then shift the levels. The shift changes no positions, so the new row stays in the
// bottom slot until the next call moves it.
void InfoBar::UpdateKillBars(const PlayerScorePtr& report) {
  Kill_Bar_UI* bottom = nullptr;
  for (const KillBarPtr& bar : killbar_scores) {
    if (ab::Entity* e = bar->kb_base.get()) {
      e->setActive(bar->display);
      if (auto* r = e->getComponent<ab::RectTransform>()) r->anchoredPosition = {0, -kKillRowStep * float(bar->level)};
    }
    if (!bottom || bar->level > bottom->level) bottom = bar.get();
  }
  if (bottom && report && report->damage_info) {
    const Damage& d = *report->damage_info;
    // The record's copies: the attacker's entity may be gone already.
    const UnitIdentity killerId = AttackerOf(d), killedId = VictimOf(d);
    const UnitIdentity* killer = killerId.known ? &killerId : nullptr;
    const UnitIdentity* killed = killedId.known ? &killedId : nullptr;
    KillLine line;
    line.time = scene().time().time;
    line.killer = killer && !killer->name.empty() ? killer->name + "(" + killer->s_model + ")" : " ";
    line.killerTeam = killer ? killer->team : Team::Void;
    line.killed = killed ? killed->name + "(" + killed->s_model + ")" : "()";
    line.killedTeam = killed ? killed->team : Team::Void;
    ab::Text* killedText = bottom->killed.get();
    ab::Text* killerText = bottom->killer.get();
    if (killedText) {
      killedText->text = line.killed;
      killedText->style.color = colorFor(killed ? killed->name : std::string(), line.killedTeam);
    }
    if (killerText) {
      killerText->text = line.killer;
      killerText->style.color = colorFor(killer ? killer->name : std::string(), line.killerTeam);
    }
    // Right to left from the victim: the kill-type icon, then the attacker.
    const float victimX = killedText ? killedText->rect().anchoredPosition.x : 0;
    // The victim's text has to be set before this, since its width decides the rest. With the
    // victim at x = 0 and text 120 wide, the icon goes to -120 and the attacker's text to -175.
    const float iconX = victimX - (killedText ? killedText->preferredWidth() : 0);
    moveX(bottom->type.get(), iconX);
    moveX(killerText, iconX - kKillTypeGap);
    bottom->display = true;
    if (ab::Entity* e = bottom->kb_base.get()) e->setActive(true);
    // The line is moved away here, so any use of its names or teams must come earlier.
    killFeed_.push_back(std::move(line));
  }
  for (const KillBarPtr& bar : killbar_scores) {
    // Levels stay distinct because they rotate: with 8 rows the one just written goes from 7 to 6,
    // and the one at 0 drops to -1, is hidden and comes back as 7, ready for the next kill.
    bar->level -= 1;
    if (bar->level < 0) {
      if (ab::Entity* e = bar->kb_base.get()) e->setActive(false);
      bar->display = false;
      bar->level = killbar_length - 1;
    }
  }
}
