// What the player earns for hits and kills, and who is named when the player goes down.
#include "engine/core/engine.hpp"
#include "engine/storage/store.hpp"
#include "engine/ui/text.hpp"
#include "game/battle/info_bar.hpp"
#include "game/battle/number_text.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/core/settings_keys.hpp"

using namespace QenPSP;

// Picks a reward by case, adds it to the stored money, logs it and shows the kill window for
// kRewardSeconds. A combination that matches no case keeps a reward of 0 and the old type label,
// yet is still logged and still opens the window.
void InfoBar::Player_KillInfo(const DamagePtr& damage, VehicleState victimState, KillType kind) {
  ab::Text* money = kif_text_hit_money.get();
  if (money) money->text.clear();
  // The record's copies: the attacker may be gone by the time its victim explodes.
  const UnitIdentity victimId = damage ? VictimOf(*damage) : UnitIdentity{};
  const UnitIdentity attackerId = damage ? AttackerOf(*damage) : UnitIdentity{};
  const UnitIdentity* victim = victimId.known ? &victimId : nullptr;
  const UnitIdentity* attacker = attackerId.known ? &attackerId : nullptr;
  // An unknown victim has a price of 0, so its destruction pays and costs nothing.
  const float price = victim ? victim->price : 0;
  float reward = 0;
  ab::Text* type = kif_text_hit_type.get();
  auto say = [&](std::string_view key) {
    if (type) type->text = text(key);
  };
  if (victimState == VehicleState::Death && kind == KillType::Killed) {
    say("ui_game_destory");
    // For a price of 1000 a kill pays 80, while the team-kill case below takes away 750.
    reward = price * kKillRewardShare;
  } else if (victimState == VehicleState::Death && kind == KillType::Killed_TeamKill) {
    say("ui_game_destory");
    reward = price * kTeamKillPenaltyShare;
  } else if (victimState == VehicleState::Alive) {
    say("ui_game_hit");
    const bool sameTeam = victim && attacker && victim->team == attacker->team;
    // A hit for 12 damage pays 60. Only when both identities are known can a hit count as friendly
    // and pay nothing.
    reward = sameTeam || !damage ? 0 : damage->get_damage * kRewardPerDamage;
  }
  if (money) money->text = reward != 0 ? numberText(reward) + " " + text("ui_gold") : std::string();
  // Penalties pass through the same addition, so a negative reward lowers the balance.
  if (ab::Store* store = engine().service<ab::Store>()) store->setFloat(keys::kMoney, store->getFloat(keys::kMoney) + reward);
  rewards_.push_back(reward);
  WindowEnevt("open_kill_window");
  schedule(kCloseRewardCall, kRewardSeconds);
}

void InfoBar::Player_DeathInfo(const DamagePtr& damage, bool /*flag*/) {
  const UnitIdentity attackerId = damage ? AttackerOf(*damage) : UnitIdentity{};
  const UnitIdentity* attacker = attackerId.known ? &attackerId : nullptr;
  // A record that credits nobody (a crash, the return from spectating) names no attacker.
  const bool crash = !damage || !attacker || attacker->team == Team::Void;
  // The second branch reads damage and attacker without a test; crash being false already proves
  // both are non-null.
  std::string line = crash ? text("ui_game_crash")
                           : text("ui_game_killedby") + "：" + damage->weapon_name + " | " + attacker->name + " ( " +
                                 text(attacker->model) + " ) ";
  if (ab::Text* t = dif_text_killer_name.get()) t->text = std::move(line);
  WindowEnevt("open_death_window");
}
