// The hangar's selection window: one card per aircraft of the chosen side.
#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/storage/store.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/core/fpp.hpp"
#include "game/core/settings_keys.hpp"
#include "game/menus/main_ui.hpp"
#include "game/menus/s_buttom.hpp"

using namespace QenPSP;

// Builds a card for each aircraft of the current team. select_window_buttoms is as long as
// aircrafts, and skipped entries stay empty, so an index is also the vehicle number. The assign
// drops references without destroying their cards, hence Clear_Select_Window_Buttoms has to run
// first when cards exist.
void main_ui::Update_Select_Window() {
  select_window_buttoms.assign(aircrafts.size(), {});
  float x = select_ui_sp.x;
  const float y = select_ui_sp.y;
  ab::Entity* parent = ui_select_buttom_parent.get();
  const ab::Template* card = ui_select_buttom.get();
  ab::Store* s = store();
  for (size_t i = 0; i < aircrafts.size(); ++i) {
    const ab::Template* t = aircrafts[i].get();
    const UI* id = t ? t->root.prototype<UI>() : nullptr;
    if (!id || id->team != team || !card || !parent) continue;
    ab::Entity* copy = scene().instantiate(*card, parent);
    auto* button = copy ? copy->getComponent<SButtom>() : nullptr;
    if (!button) continue;
    select_window_buttoms[i] = button;
    if (auto* rect = copy->getComponent<ab::RectTransform>()) rect->anchoredPosition = {x, y};
    // A price of 0 is how the card is told to show "owned". Without a store the full price is
    // shown.
    const bool ownedAtAll = s && s->getFloat(keys::HasAircraftKey(int(i))) != 0;
    button->Getinfo(this, int(i), Text(id->model), ownedAtAll ? 0 : int(id->price));
    // Advances only after a card was made, so skipped aircraft leave no gap.
    x += kSelectButtonSpacing;
  }
  if (parent)
    if (auto* rect = parent->getComponent<ab::RectTransform>()) rect->sizeDelta = {x, kSelectContentHeight};
  ShowVisibleCards();
}

// Without a window rectangle the count of all aircraft is returned, which puts every card on one
// page.
int main_ui::CardsPerWindow() const {
  const ab::Entity* window = ui_select_window.get();
  const auto* rect = window ? window->getComponent<ab::RectTransform>() : nullptr;
  if (!rect) return int(aircrafts.size());
  // The first card is taken to begin half a spacing left of select_ui_sp.x. With a spacing of 200,
  // a start of 120 and a window 1000 wide, room is 1000 - 20 = 980, and 980 / 200 gives 4 whole
  // cards.
  const float room = rect->size().x - (select_ui_sp.x - kSelectButtonSpacing / 2);
  return std::max(1, int(room / kSelectButtonSpacing));
}

// Collects the existing cards without the empty entries, then shows one window's worth from
// select_first_card on and hides the others.
void main_ui::ShowVisibleCards() {
  std::vector<SButtom*> cards;
  for (auto& b : select_window_buttoms)
    if (SButtom* card = b.get()) cards.push_back(card);
  const int perWindow = CardsPerWindow();
  cards_per_window_ = perWindow;
  // With 10 cards and 4 per window the first card can be at most 6, so the last page stays full.
  // When all cards fit, it is 0.
  select_first_card = std::clamp(select_first_card, 0, std::max(0, int(cards.size()) - perWindow));
  for (int i = 0; i < int(cards.size()); ++i) {
    const int slot = i - select_first_card;
    const bool shown = slot >= 0 && slot < perWindow;
    cards[size_t(i)]->entity().setActive(shown);
    if (auto* rect = cards[size_t(i)]->entity().getComponent<ab::RectTransform>())
      rect->anchoredPosition.x = select_ui_sp.x + float(slot) * kSelectButtonSpacing;
  }
}

// Moves by a whole window; ShowVisibleCards clamps any overshoot. With 10 cards and 4 per window,
// two steps from 0 give 4, then 8 clamped to 6.
void main_ui::Scroll_Select_Window(int direction) {
  select_first_card += direction * CardsPerWindow();
  ShowVisibleCards();
}

void main_ui::Clear_Select_Window_Buttoms() {
  for (auto& b : select_window_buttoms)
    if (SButtom* button = b.get()) button->DestorySelf();
  select_window_buttoms.clear();
}

// The old side's cards must be destroyed before the new ones are built, and the scroll position
// returns to the start because it counted cards of the old side.
void main_ui::Select_Team(int side) {
  team = Fpp::IntToTeam(side);
  select_first_card = 0;
  Clear_Select_Window_Buttoms();
  Update_Select_Window();
}

void main_ui::Select_Vehicle(int number) {
  vehicle = number;
  RestartFade();
}

void main_ui::Update_Vehicle() { RestartFade(); }

// Cycles the panel from primary weapon to second weapon to the aircraft page (nonSelect) and back
// to primary.
void main_ui::UI_SwitchShowInfo() {
  switch (seleDisplayWeapon) {
    case SelectWeapon::primaryWeapon: seleDisplayWeapon = SelectWeapon::secondWeapon; break;
    case SelectWeapon::secondWeapon: seleDisplayWeapon = SelectWeapon::nonSelect; break;
    case SelectWeapon::nonSelect: seleDisplayWeapon = SelectWeapon::primaryWeapon; break;
  }
  RestartFade();
}
