// The scoreboard: one table per team, a row per pilot and model, team values that fall with
// every unit lost.
#include <algorithm>

#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/battle/info_bar.hpp"

using namespace QenPSP;

void InfoBar::GetPlayer(const PlayerScorePtr& report) {
  if (!report) return;
  const bool ours = report->team == playerTeam();
  if (ours)
    allies_score -= report->death;
  else
    enemy_score -= report->death;
  std::vector<PilotTally>& tally = ours ? alliesTally_ : enemyTally_;
  auto same = [&](const PilotTally& t) { return t.name == report->name && t.model == report->model; };
  auto counted = std::find_if(tally.begin(), tally.end(), same);
  if (counted == tally.end()) counted = tally.insert(tally.end(), {report->name, report->team, report->model});
  counted->kill += report->kill;
  counted->death += report->death;
  std::vector<PlayerScorePtr>& table = ours ? allies_scores : enemy_scores;
  if (table.empty()) return;
  for (PlayerScorePtr& entry : table) {
    if (!entry) {
      entry = report;
      CreateScroe(*entry);
      return;
    }
    if (entry->name == report->name && entry->model == report->model) {
      entry->kill += report->kill;
      entry->death += report->death;
      UpdateScroeBar(*entry);
      return;
    }
  }
  // A full table gives its last entry, and that entry's row, to the newcomer: a side never
  // draws more rows than it has entries, so a long battle cannot push rows out of the panel.
  Player_Score_UI row = table.back()->score_bar;
  table.back() = report;
  if (!row.sc_base) {
    CreateScroe(*report);
    return;
  }
  report->score_bar = std::move(row);
  UpdateScroeBar(*report);
}

void InfoBar::CreateScroe(Player_Score& entry) {
  const bool left = entry.team == playerTeam();
  const ab::Template* row = (left ? scw_score_bar_left : scw_score_bar_right).get();
  ab::Vec2& next = left ? score_bar_left_sp : score_bar_right_sp;
  ab::Entity* base = scw_score_tablet_base.get();
  if (row && base) {
    ab::Entity* e = scene().instantiate(*row, base);
    if (auto* r = e->getComponent<ab::RectTransform>()) r->anchoredPosition = next;
    auto textOf = [e](const char* child) {
      ab::Entity* c = e->findChild(child);
      return ab::Ref<ab::Text>(c ? c->getComponent<ab::Text>() : nullptr);
    };
    entry.score_bar.sc_base = e;
    entry.score_bar.name = textOf("NAME");
    entry.score_bar.model = textOf("MODEL");
    entry.score_bar.kill = textOf("KILL");
    entry.score_bar.death = textOf("DEATH");
  }
  next.y -= kRowStep;
  UpdateScroeBar(entry);
}

void InfoBar::UpdateScroeBar(Player_Score& entry) {
  const ab::Color& color = colorFor(entry.name, entry.team);
  auto put = [&color](const ab::Ref<ab::Text>& label, std::string value) {
    if (ab::Text* t = label.get()) {
      t->style.color = color;
      t->text = std::move(value);
    }
  };
  put(entry.score_bar.name, entry.name);
  put(entry.score_bar.model, text(entry.model));
  put(entry.score_bar.kill, std::to_string(entry.kill));
  put(entry.score_bar.death, std::to_string(entry.death));
}

// The rows hang under the table's own rectangle (its title and column heads). The table shrinks
// uniformly until it and every row drawn so far fit the panel around it, so a full battle stays
// on screen at any window size; it never grows past its authored size.
void InfoBar::fitScoreTable() {
  const ab::Entity* window = scw_window.get();
  const ab::Entity* base = scw_score_tablet_base.get();
  if (!window || !base || !window->activeInHierarchy()) return;
  ab::RectTransform* table = base->parent() ? base->parent()->getComponent<ab::RectTransform>() : nullptr;
  const ab::RectTransform* panel = table ? table->parentRect() : nullptr;
  if (!panel) return;
  const ab::Vec2 room = panel->size();
  const ab::Vec2 own = table->size();
  auto rowsDrawn = [](const std::vector<PlayerScorePtr>& table) {
    return std::count_if(table.begin(), table.end(), [](const PlayerScorePtr& e) { return e && e->score_bar.sc_base; });
  };
  const float rows = float(std::max(rowsDrawn(allies_scores), rowsDrawn(enemy_scores)));
  const float height = own.y + rows * kRowStep + kRowStep / 2;  // half a row clear of the panel's edge
  float fit = 1;
  if (own.x > 0) fit = std::min(fit, room.x / own.x);
  if (height > 0) fit = std::min(fit, room.y / height);
  fit = std::max(fit, 0.0f);
  table->scale = {fit, fit};
}
