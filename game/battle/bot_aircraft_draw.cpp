#include "game/battle/bot_aircraft_draw.hpp"

#include <cmath>
#include <limits>

#include "engine/core/random.hpp"

namespace battle {

int drawBotAircraft(ab::Random& random, const std::vector<float>& ranks, int first, int count, float rank) {
  const int end = std::min(first + count, int(ranks.size()));
  if (first < 0 || first >= end) return -1;
  // Within the window every entry is as good as the next; outside it only the closest ones are.
  float best = std::numeric_limits<float>::infinity();
  for (int i = first; i < end; ++i) best = std::min(best, std::fabs(ranks[size_t(i)] - rank));
  const float limit = std::max(best, kBotRankWindow);
  int candidates = 0;
  for (int i = first; i < end; ++i) candidates += std::fabs(ranks[size_t(i)] - rank) <= limit;
  int pick = random.range(0, candidates);
  for (int i = first; i < end; ++i)
    if (std::fabs(ranks[size_t(i)] - rank) <= limit && pick-- == 0) return i;
  return -1;
}

}  // namespace battle
