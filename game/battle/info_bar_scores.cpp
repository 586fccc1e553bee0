// The scoreboard: one table per team, a row per pilot and model, team values that fall with
// every unit lost.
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
  // A full table gives its last entry to the newcomer; the old row stays where it was drawn.
  table.back() = report;
  CreateScroe(*table.back());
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
