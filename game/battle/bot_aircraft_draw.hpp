#pragma once
// Which bot aircraft a new bot of a team flies: one of its team's entries within one battle rank
// of the player's, drawn uniformly. When the catalogue has none that close, the nearest rank is
// taken instead of drawing for ever.
#include <vector>

namespace ab {
class Random;
}

namespace battle {

inline constexpr float kBotRankWindow = 1.0f;

// `ranks` holds the battle rank of every entry of the bot list; the team's entries are
// [first, first + count). The index into the bot list, or -1 when the team has no entry.
int drawBotAircraft(ab::Random& random, const std::vector<float>& ranks, int first, int count, float rank);

}  // namespace battle
