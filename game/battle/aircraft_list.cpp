/*
 * Builds the combined aircraft lists from the two teams' lists and draws names for bots.
 */
#include "game/battle/aircraft_list.hpp"

#include <string>

#include "engine/core/random.hpp"

AircraftTemplates combineTeams(const AircraftTemplates& chaGuan, const AircraftTemplates& daFangKuai) {
  AircraftTemplates all;
  all.reserve(chaGuan.size() + daFangKuai.size());
  // The second team's indices shift by the first's size: with 3 and 4 entries, index 3 is
  // daFangKuai's first.
  all.insert(all.end(), chaGuan.begin(), chaGuan.end());
  all.insert(all.end(), daFangKuai.begin(), daFangKuai.end());
  return all;
}

namespace {

// The last entry is drawn only when it is the only one.
const std::string& drawEntry(ab::Random& random, const std::vector<std::string>& list) {
  return list[size_t(random.range(0, int(list.size()) - 1))];
}

}  // namespace

std::string drawBotName(ab::Random& random, const std::vector<std::string>& firstHalves,
                        const std::vector<std::string>& secondHalves, const std::vector<std::string>& fullNames,
                        const std::string& numberPrefix) {
  const int form = random.range(0, 3);
  // drawEntry() needs at least one entry, so a form whose list is empty falls through to the
  // numbered name.
  if (form == 1 && !fullNames.empty()) return drawEntry(random, fullNames);
  if (form == 0 && !firstHalves.empty() && !secondHalves.empty()) {
    // Drawn in its own statement, because the operands of + have no fixed order and the first half
    // must take the earlier random number.
    std::string name = drawEntry(random, firstHalves);
    return name + drawEntry(random, secondHalves);
  }
  return numberPrefix + std::to_string(random.range(kBotNumberMin, kBotNumberMax));
}

// The results are copies: call this again after changing a team's list.
void AircraftList::rebuildCombinedLists() {
  aircrafts = combineTeams(cha_aircrafts, dfk_aircrafts);
  aircrafts_bot = combineTeams(cha_aircrafts_bot, dfk_aircrafts_bot);
}
