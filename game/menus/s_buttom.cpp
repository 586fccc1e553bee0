/*
 * Fills an aircraft card and passes its click back to the hangar screen that made it, through
 * `host`, which Getinfo must set first.
 */
#include "game/menus/s_buttom.hpp"

#include "engine/core/scene.hpp"
#include "game/menus/main_ui.hpp"
#include "game/menus/text_keys.hpp"

void SButtom::awake() {
  on("ButtomDown", [this] { ButtomDown(); });
}

void SButtom::Getinfo(main_ui* owner, int number, const std::string& model, int price) {
  host = owner;
  vehicle = number;
  if (auto* gold = text_gold.get())
    // A space between the number and its unit: "3000 Gold" reads, "3000Gold" does not.
    gold->text = price != 0 ? std::to_string(price) + " " + (owner ? owner->Text(text_keys::kGold) : std::string())
                            : (owner ? owner->Text(text_keys::kOwn) : std::string());
  if (auto* m = text_model.get()) m->text = model;
}

void SButtom::ButtomDown() {
  // A click before Getinfo, or after the host is gone, does nothing.
  if (main_ui* h = host.get()) h->Select_Vehicle(vehicle);
}

// Destroys the card's whole entity, not just this component.
void SButtom::DestorySelf() { scene().destroy(&entity()); }
