#pragma once
// The search turrets and missile sites share: over the spawn system's live-unit list, the nearest
// unit within reach that closes faster than a gate, where the gate rises to the closing speed of
// each pick and any unit beyond a set distance passes it. Walked in place: a search allocates
// nothing.
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/math/vec.hpp"
#include "game/combat/battle_links.hpp"
#include "game/combat/unit_health.hpp"
#include "game/ground/unit_motion.hpp"

namespace ground {

struct GatedSearch {
  ab::Vec3 from;        // where distances are measured
  float reach = 0;      // m; only units nearer than this count
  float gate = 0;       // m/s; the first closing speed to beat
  float passFrom = 0;   // m; beyond this a unit passes whatever its closing speed
};

// Empty (nullptr) when the host has no spawn system. `accept(unit)` filters the candidates, which
// are tried in list order.
template <class Accept>
boom_f* gatedNearest(const boom_f* host, GatedSearch s, Accept accept) {
  const SpawnSystem* spawner = host ? host->spawn_system.get() : nullptr;
  if (!spawner) return nullptr;
  boom_f* best = nullptr;
  for (const ab::Ref<boom_f>& ref : spawner->players) {
    boom_f* c = ref.get();
    if (!c || !accept(*c)) continue;
    const ab::Vec3 to = c->entity().transform().position() - s.from;
    const float d2 = dot(to, to);
    if (!(d2 < s.reach * s.reach)) continue;  // cheap early out before the root and the speeds
    const float d = std::sqrt(d2);
    const float v = closingSpeed(*host, *c);
    if (v > s.gate || d > s.passFrom) {
      best = c;
      s.reach = d;
      s.gate = v;
    }
  }
  return best;
}

}  // namespace ground
