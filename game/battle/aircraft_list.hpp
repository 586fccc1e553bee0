#pragma once
// `AircraftList`: the vehicle catalogue on a scene entity. The aircraft each team's players and
// bots fly, the material for bot names and the canned chat lines. The combined lists hold the
// `ChaGuan` entries, then the `DaFangKuai` ones, in authored order: the spawn system draws a bot
// of a team from that team's index range, and hangar and spawn indices agree.
#include <string>
#include <vector>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"

namespace ab {
class Random;
}

using AircraftTemplates = std::vector<ab::TemplateRef>;

// Team `ChaGuan` entries, then team `DaFangKuai` entries.
AircraftTemplates combineTeams(const AircraftTemplates& chaGuan, const AircraftTemplates& daFangKuai);

// A bot name: a full name, a first and a second half, or `numberPrefix` with a number in
// [kBotNumberMin, kBotNumberMax), each form a third of the time. A form whose list is empty
// gives the number form instead.
inline constexpr int kBotNumberMin = 1400000;
inline constexpr int kBotNumberMax = 9000000;  // exclusive
std::string drawBotName(ab::Random& random, const std::vector<std::string>& firstHalves,
                        const std::vector<std::string>& secondHalves, const std::vector<std::string>& fullNames,
                        const std::string& numberPrefix);

class AircraftList : public ab::Component {
 public:
  AircraftTemplates aircrafts;  // player list: rebuilt from the two below
  AircraftTemplates cha_aircrafts;
  AircraftTemplates dfk_aircrafts;
  AircraftTemplates aircrafts_bot;  // bot list, indexed by a bot's vehicleId: rebuilt from the two below
  AircraftTemplates cha_aircrafts_bot;
  AircraftTemplates dfk_aircrafts_bot;
  std::vector<std::string> bot_randomnames_f;
  std::vector<std::string> bot_randomnames_s;
  std::vector<std::string> bot_randomnames_full;
  std::vector<std::string> killed_texts_nom;  // general (6 lines)
  std::vector<std::string> killed_texts_cha;  // about team ChaGuan (6)
  std::vector<std::string> killed_texts_dfk;  // about team DaFangKuai (6)
  std::vector<std::string> killed_texts_gua;  // cheating accusations (16)
  std::vector<std::string> killed_texts_tk;   // team-kill complaints (7)

  // After any edit of the team lists.
  void rebuildCombinedLists();

 protected:
  void awake() override { rebuildCombinedLists(); }
};
