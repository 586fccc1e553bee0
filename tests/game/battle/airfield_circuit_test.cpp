// The shipped circuits must be flyable by a jet: above the ground all the way, a 3° final,
// gentle descents and turns of a few kilometres radius.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle_map_fixture.hpp"
#include "engine/math/vec.hpp"
#include "game/battle/summon.hpp"
#include "game/pilot/bot_pilot.hpp"

using namespace battle;
using battle_test::shippedHeights;
using battle_test::shippedMap;
using QenPSP::WayPointType;

namespace {

constexpr float kGlideSlope = 3;          // deg
constexpr float kMaxDescent = 4;          // deg, on any leg
constexpr float kMinTurnRadius = 2000;    // m, what the legs must leave room for
constexpr float kAirborneClearance = 60;  // m above the ground along airborne legs
constexpr float kHalfWingspan = 8;        // m, of the widest aircraft on the roster

std::vector<ab::Vec3> points(const AirfieldLayout& a) {
  std::vector<ab::Vec3> out;
  for (const WaypointSpec& w : a.landingWaypoints) out.push_back(waypointPosition(a, w));
  return out;
}

float horizontal(const ab::Vec3& a, const ab::Vec3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

int indexOf(const AirfieldLayout& a, WayPointType t) {
  for (size_t i = 0; i < a.landingWaypoints.size(); ++i)
    if (a.landingWaypoints[i].type == t) return static_cast<int>(i);
  return -1;
}

}  // namespace

TEST(AirfieldCircuit, OrderFollowsTakeoffAndLandingWalks) {
  for (const AirfieldLayout& a : shippedMap().airfields) {
    SCOPED_TRACE(a.name);
    const auto& w = a.landingWaypoints;
    ASSERT_GE(w.size(), 5u);
    EXPECT_EQ(w[0].type, WayPointType::AirfieldRunway);
    EXPECT_EQ(w[1].type, WayPointType::AirfieldRunway);
    EXPECT_LT(w[0].along, w[1].along) << "take-off rolls from entry 0 towards entry 1";
    EXPECT_GE(w[0].along, 200.0f) << "ground starts land up to 200 m behind entry 0, still on the runway";
    EXPECT_LT(w[1].along, a.runwayLength);
    const float sideReach = float(std::max(-summon::kGroundSideMin, summon::kGroundSideMax)) + kHalfWingspan;
    EXPECT_LE(sideReach, a.runwayWidth / 2) << "ground starts spread sideways; every one must stand on the runway";
    EXPECT_EQ(w[0].side, 0.0f);
    int exit = indexOf(a, WayPointType::AirfieldTakeoffExitPoint);
    int landingStart = indexOf(a, WayPointType::AirfieldLandingStartPoint);
    ASSERT_GT(exit, 1);
    EXPECT_GT(landingStart, exit) << "take-off ends at the exit before it meets the landing start";
    for (int i = 2; i < static_cast<int>(w.size()); ++i)
      EXPECT_NE(w[i].type, WayPointType::AirfieldRunway) << "entry " << i;
  }
}

TEST(AirfieldCircuit, EveryPointAndLegStaysAboveTheGround) {
  const HeightMap& hm = shippedHeights();
  for (const AirfieldLayout& a : shippedMap().airfields) {
    SCOPED_TRACE(a.name);
    auto p = points(a);
    for (size_t i = 0; i < p.size(); ++i)
      EXPECT_GT(p[i].y, surfaceHeight(hm.sample(p[i].x, p[i].z))) << "entry " << i;
    for (size_t i = 1; i + 1 < p.size(); ++i) {  // legs from the roll end outward are flown
      float length = horizontal(p[i], p[i + 1]);
      for (float d = 0; d <= length; d += 50) {
        ab::Vec3 q = lerp(p[i], p[i + 1], d / length);
        float ground = surfaceHeight(hm.sample(q.x, q.z));
        float needed = i == 1 ? std::min(kAirborneClearance, q.y - a.elevation) * 0.5f : kAirborneClearance;
        EXPECT_GE(q.y - ground, needed) << "leg " << i << " at " << d << " m";
      }
    }
  }
}

TEST(AirfieldCircuit, FinalIsAThreeDegreeGlideAndDescentsAreGentle) {
  for (const AirfieldLayout& a : shippedMap().airfields) {
    SCOPED_TRACE(a.name);
    auto p = points(a);
    int landingStart = indexOf(a, WayPointType::AirfieldLandingStartPoint);
    // Landing walks down from the last entry; from the landing start to the touchdown (entry 1)
    // every point lies on the same slope.
    for (int i = landingStart; i > 1; --i) {
      float slope = std::atan2(p[i].y - p[1].y, horizontal(p[i], p[1])) * ab::kRad2Deg;
      EXPECT_NEAR(slope, kGlideSlope, 0.25f) << "entry " << i;
      EXPECT_NEAR(a.landingWaypoints[i].side, 0.0f, 1.0f) << "on the extended centre line";
    }
    for (size_t i = p.size() - 1; i > 1; --i) {
      float descent = std::atan2(p[i].y - p[i - 1].y, horizontal(p[i], p[i - 1])) * ab::kRad2Deg;
      EXPECT_LE(descent, kMaxDescent) << "leg " << i << " to " << i - 1;
      EXPECT_GE(descent, 0.0f) << "landing never climbs, leg " << i;
    }
  }
}

TEST(AirfieldCircuit, LegsLeaveRoomForTurnsOfAFewKilometres) {
  for (const AirfieldLayout& a : shippedMap().airfields) {
    SCOPED_TRACE(a.name);
    auto p = points(a);
    // A turn of angle θ with radius r starts r·tan(θ/2) before its waypoint and ends as far after.
    std::vector<float> lead(p.size(), 0);
    for (size_t i = 1; i + 1 < p.size(); ++i) {
      ab::Vec3 in = p[i] - p[i + 1], out = p[i - 1] - p[i];  // the landing direction
      in.y = out.y = 0;
      float turn = ab::angle(in, out) * ab::kDeg2Rad;
      lead[i] = kMinTurnRadius * std::tan(turn / 2);
      EXPECT_LT(turn * ab::kRad2Deg, 100.0f) << "entry " << i;
    }
    for (size_t i = 1; i + 1 < p.size(); ++i)
      EXPECT_LE(lead[i] + lead[i + 1], horizontal(p[i], p[i + 1])) << "leg " << i;
  }
}

TEST(AirfieldCircuit, EveryLandingEntryLiesWhereTheLandingFliesItsApproachSpeed) {
  // Farther from the airfield (its entity stands at the runway's middle) the landing state keeps
  // its transit speed: a circuit reaching out there is flown fast, gear down, and the final is met
  // too fast to land on.
  for (const AirfieldLayout& a : shippedMap().airfields) {
    SCOPED_TRACE(a.name);
    const ab::Vec2 mid = RunwayFrame(a).toWorld(a.runwayLength / 2, 0);
    const ab::Vec3 field{mid.x, a.elevation, mid.y};
    const auto p = points(a);
    for (size_t i = 0; i < p.size(); ++i)
      EXPECT_LT(distance(p[i], field), bot_pilot::kApproachZone) << "entry " << i;
  }
}
