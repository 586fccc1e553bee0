// The player's path (sight steering, not navMode) turns each shipped aircraft onto a point 90°
// off its nose and holds it there: within 2°, with little overshoot and no wobble.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/engine.hpp"
#include "game/flight/flight_probe.hpp"
#include "game/pilot/aim_probe.hpp"
#include "tests/game/pilot/shipped_content.hpp"

namespace {

constexpr float kSettledDeg = 2;
constexpr float kSettleBy = 12;      // s
constexpr float kMaxRebound = 1.0f;  // deg the angle may climb back once inside 2°

TEST(SightSteering, EveryAircraftSettlesOnAPointNinetyDegreesOffItsNose) {
  ASSERT_TRUE(shippedContent().ok());
  FlightProbe probe(shippedContentPtr());
  AimProbe aim(probe);
  ProbeInputs in;
  in.throttle = 1;
  in.holdStick = false;
  probe.setInputs(in);
  for (const char* id : {"aircraft/kestrel", "aircraft/lancer", "aircraft/halberd"})
    for (float side : {1.0f, -1.0f}) {
      aim.aimAt({side * 30000, 3000, 0});
      ASSERT_TRUE(probe.start(id, ProbeStart{}));
      std::vector<float> angle;
      for (int i = 0; i < 1500; ++i) {
        probe.step();
        angle.push_back(aim.noseAngle());
      }
      const float dt = probe.engine().time().fixedDeltaTime;
      auto firstInside = std::find_if(angle.begin(), angle.end(), [](float a) { return a < kSettledDeg; });
      ASSERT_NE(firstInside, angle.end()) << id << " never turned onto the point";
      const size_t settleIndex = static_cast<size_t>(kSettleBy / dt);
      const float worstAfter = *std::max_element(angle.begin() + settleIndex, angle.end());
      float low = *firstInside, rebound = 0;
      for (auto it = firstInside; it != angle.end(); ++it) {
        low = std::min(low, *it);
        rebound = std::max(rebound, *it - low);
      }
      EXPECT_LT(worstAfter, kSettledDeg) << id << " side " << side;
      EXPECT_LT(rebound, kMaxRebound) << id << " side " << side;
      EXPECT_LT(angle.back(), 0.5f) << id << " side " << side;
    }
}

}  // namespace
