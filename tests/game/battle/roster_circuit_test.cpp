// Every catalogue aircraft flies its side's circuit on the battle map with its controller steering:
// from where a ground start stands it, full throttle and flaps, out along the take-off walk, round
// the circuit's outer points and down the landing walk's 3° final to a stop on the runway. The
// throttle holds a cruise speed, slows from the landing start point on and holds an approach speed
// below the flap limit on the final, air brake out above 120 m/s; flaps and gear follow the height. The test picks the aim point,
// throttle, flaps and gear as the bot pilot's take-off and landing states will; the controller's
// sight steering and the flight model fly the aircraft.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "battle_map_fixture.hpp"
#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/battle/airfield.hpp"
#include "game/battle/battle_map.hpp"
#include "game/battle/vehicle_tablet_config.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/flight/airfoil_config.hpp"
#include "game/flight/nfm.hpp"
#include "game/game_content.hpp"
#include "game/pilot/bot_controls.hpp"

using namespace battle;
using QenPSP::WayPointType;

namespace {

constexpr float kGearUpHeight = 30;       // m above the field
constexpr float kFlapsUpHeight = 150;     // m
constexpr float kCapture = 900;           // m, horizontal distance at which a waypoint counts as reached
constexpr float kAimAhead = 800;          // m ahead on the glide line
constexpr float kAimAheadOverRunway = 600;  // m ahead once past the touchdown point: no long float
// m relative to the field once past the touchdown point: a little below it, so the wheels meet the
// runway in a shallow descent instead of floating along it
constexpr float kRunwayAimHeight = -6;
constexpr float kApproachGearHeight = 400;  // m above the field: gear down on the landing walk
constexpr float kCruiseShare = 0.45f;     // of the sea-level top speed
constexpr float kCruiseCap = 190;         // m/s
constexpr float kApproachShare = 0.75f;   // of the flap limit speed
constexpr float kFullFlapDegrees = 25;
constexpr float kStallWarningShare = 0.75f;  // of the stall angle's lift, where the push starts
constexpr float kSeaLevelDensity = 1.225f;
constexpr float kApproachMargin = 1.3f;   // over that stall speed
constexpr float kSpeedThrottle = 0.05f;   // throttle per m/s under the wanted speed
constexpr float kLineThrottle = 0.02f;    // throttle per metre under the glide line
constexpr float kDownwindFactor = 1.3f;   // of the approach speed, from the landing start to the final
constexpr float kAirBrakeZone = 7000, kAirBrakeSpeed = 120, kAirBrakeDrag = 0.04f;  // m, m/s, linear drag
constexpr float kMaxSeconds = 600;

float horizontal(const ab::Vec3& a, const ab::Vec3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

struct Circuit {
  float liftOffAlong = -1;     // m along the runway from the ground start
  float topHeight = 0;         // m above the field
  float touchdownAlong = -1;   // m along the runway from the ground start
  float stopAlong = -1;
  float stopSide = 0;          // m off the centre line
  bool stopped = false;
  bool alive = true;
  float seconds = 0;
};

Circuit flyCircuit(ab::Engine& engine, const ab::Template& aircraft, const Airfield& field) {
  std::vector<ab::Vec3> wp;
  std::vector<WayPointType> type;
  int exit = -1, landingStart = -1;
  for (size_t i = 0; i < field.landingWaypoints.size(); ++i) {
    const Waypoint* w = field.landingWaypoints[i].get();
    wp.push_back(w->transform().position());
    type.push_back(w->type);
    if (w->type == WayPointType::AirfieldTakeoffExitPoint) exit = int(i);
    if (w->type == WayPointType::AirfieldLandingStartPoint) landingStart = int(i);
  }
  Circuit out;
  if (exit < 0 || landingStart < 0 || wp.size() < 2) {
    ADD_FAILURE() << "the circuit lacks its exit or landing start";
    return out;
  }
  // Take-off walks up the airborne entries to the exit; landing walks down from the last entry to
  // the runway.
  std::vector<int> route;
  for (int i = 1; i <= exit; ++i)
    if (type[size_t(i)] != WayPointType::AirfieldRunway) route.push_back(i);
  for (int i = int(wp.size()) - 1; i >= 1; --i) route.push_back(i);
  const int touchdown = 1;

  const ab::Transform& start = field.landingWaypoints[0]->transform();
  const ab::Vec3 along = start.forward(), origin = start.position();
  const float fieldY = origin.y;
  const ab::Vec3 fieldCentre = field.entity().transform().position();
  ab::Entity* jet = engine.scene().instantiate(aircraft, origin, start.rotation());
  auto* pilot = jet->getComponent<bot_controls>();
  auto* nfm = jet->getComponent<NFM>();
  auto* health = jet->getComponent<boom_f>();
  if (!pilot || !nfm || !health) {
    ADD_FAILURE() << "no controller, flight model or health";
    return out;
  }
  pilot->holdCommands = true;  // the test flies the circuit; no bot pilot decides
  jet->transform().setPosition(origin + ab::Vec3{0, pilot->gear_high, 0});
  engine.step();  // start-ups
  const float cruise = std::min(nfm->maxLevelFlightSpeed.x * kCruiseShare, kCruiseCap);
  // Clear of the stall with full flaps, counting only the lift below the stall warning's onset.
  const AirfoilConfig& foil = *nfm->airfoil;
  const float flapCl = foil.airfoilClBeforeStall + kFullFlapDegrees / AirfoilConfig::kDeflectionPerUnitCl;
  const float wingCl = flapCl / (2 / nfm->aspectRatio + 1) * kStallWarningShare;
  const float stall = std::sqrt(2 * nfm->rig->mass * 9.81f / (kSeaLevelDensity * nfm->wingArea.x * wingCl));
  const float approach = std::max(nfm->flapLimitSpeed * kApproachShare, stall * kApproachMargin);
  size_t leg = 0;
  bool landing = false, landed = false;
  int step = 0;
  for (; step < int(kMaxSeconds * 50) && health->vehicle_state == QenPSP::VehicleState::Alive; ++step) {
    const ab::Vec3 p = jet->transform().position();
    const float height = p.y - fieldY;
    const float speed = nfm->rig->velocity().length();
    const bool onGround = nfm->fmState == NFM::FlightModelState::OnGround;
    while (leg + 1 < route.size() && !landed && horizontal(p, wp[size_t(route[leg])]) < kCapture &&
           route[leg] != touchdown)
      ++leg;
    const int target = route[leg];
    if (target == landingStart || (leg > 0 && route[leg - 1] == landingStart)) landing = true;
    ab::Vec3 aim = wp[size_t(target)];
    bool pastTouchdown = false;
    float belowLine = 0;  // m under the glide line on the final
    if (target == touchdown) {
      // The final: track the glide line from the entry before the touchdown point down to it and
      // on along the runway just above it, aiming a fixed distance ahead on the line.
      const ab::Vec3 from = wp[size_t(route[leg - 1])], to = wp[size_t(touchdown)];
      ab::Vec3 dir = to - from;
      dir.y = 0;
      const float length = dir.length();
      dir = dir * (1 / length);
      const bool overRunway = dot(p - to, dir) > 0;
      const float ahead = dot(p - from, dir) + (overRunway ? kAimAheadOverRunway : kAimAhead);
      aim = from + dir * ahead;
      aim.y = std::max(from.y + (to.y - from.y) * ahead / length, fieldY + kRunwayAimHeight);
      const float here = dot(p - from, dir);
      belowLine = std::max(from.y + (to.y - from.y) * here / length, fieldY) - p.y;
      pastTouchdown = overRunway;
    }
    // The sight points the nose; move the aim by the angle of attack so that the flight path, not
    // the nose, goes through the point (down for an aircraft that flies nose-low on its flaps).
    if (!landed && !onGround) {
      const ab::Vec3 v = nfm->rig->velocity();
      const float aoa =
          std::atan2(-dot(v, jet->transform().up()), std::max(dot(v, jet->transform().forward()), 1.0f));
      aim.y += std::min(horizontal(p, aim), kAimAhead) * std::tan(std::clamp(aoa, -0.3f, 0.3f));
    }
    if (out.liftOffAlong < 0 && !onGround && height > 2) out.liftOffAlong = dot(p - origin, along);
    if (landing && out.liftOffAlong >= 0 && onGround && !landed) {
      landed = true;
      out.touchdownAlong = dot(p - origin, along);
    }
    const float wanted = target == touchdown ? approach : landing ? approach * kDownwindFactor : cruise;
    const float hold = std::clamp(0.5f + (wanted - speed) * kSpeedThrottle + belowLine * kLineThrottle, 0.0f, 1.0f);
    nfm->inputRotate = pilot->SightFlightControl(aim, onGround);
    nfm->inputThrottle = landed || pastTouchdown ? 0 : out.liftOffAlong < 0 ? 1 : hold;
    nfm->inputFlap = landing || height < kFlapsUpHeight ? 1 : 0;
    nfm->inputGear = landing ? height < kApproachGearHeight || target == touchdown : height < kGearUpHeight;
    // On the final, the air brake the bot pilot's landing state sets near the field.
    nfm->rig->drag =
        target == touchdown && distance(p, fieldCentre) < kAirBrakeZone && speed >= kAirBrakeSpeed ? kAirBrakeDrag : 0;
    engine.step();
    out.topHeight = std::max(out.topHeight, height);
    if (landed && speed < 1) {
      out.stopped = true;
      break;
    }
  }
  const ab::Vec3 p = jet->transform().position();
  out.stopAlong = dot(p - origin, along);
  out.stopSide = dot(p - origin, start.right());
  out.alive = health->vehicle_state == QenPSP::VehicleState::Alive;
  out.seconds = step / 50.0f;
  engine.scene().destroy(jet);
  engine.step();
  return out;
}

TEST(RosterCircuit, EveryAircraftFliesItsSidesCircuitWithItsControllerAndLandsBack) {
  ab::log::setStderrLevel(ab::log::Level::Warn);
  auto content = shippedGameContent();
  ASSERT_TRUE(content->ok());
  const auto* tablet = content->asset<VehicleTabletConfig>("catalogue/vehicles");
  ASSERT_TRUE(tablet);
  ab::Engine engine;
  BuiltMap map = buildBattleMap(engine.scene(), battle_test::shippedMap(),
                                std::make_shared<HeightMap>(battle_test::shippedHeights()));
  engine.step();
  for (const ab::TemplateRef& ref : tablet->aircrafts) {
    SCOPED_TRACE(ref.id);
    ASSERT_TRUE(ref.get());
    ab::Entity* probe = engine.scene().instantiate(*ref.get(), {0, 5000, 0}, ab::Quat::identity());
    const bool cha = probe->getComponent<UI>()->team == QenPSP::Team::ChaGuan;
    engine.scene().destroy(probe);
    engine.step();
    const Airfield* field = cha ? map.chaAirfield : map.dfkAirfield;
    ASSERT_TRUE(field);
    const AirfieldLayout* layout = nullptr;
    for (const AirfieldLayout& a : battle_test::shippedMap().airfields)
      if (a.name == field->entity().name()) layout = &a;
    ASSERT_TRUE(layout);
    // Along the runway from the ground start (entry 0): the threshold the landing crosses, the end
    // the take-off starts from, and the flat overrun beyond it.
    const float startAlong = layout->landingWaypoints.front().along;
    const float threshold = layout->runwayLength - startAlong, farEnd = -startAlong;
    const float overrunEnd = farEnd - layout->padOverrun;
    const Circuit c = flyCircuit(engine, *ref.get(), *field);
    EXPECT_TRUE(c.alive) << "crashed";
    ASSERT_GT(c.liftOffAlong, 0) << "never left the ground";
    EXPECT_LT(c.liftOffAlong, 1500) << "needs half the runway at most";
    EXPECT_GT(c.topHeight, 800);
    EXPECT_TRUE(c.stopped) << "never came to a stop on the ground";
    EXPECT_LT(c.touchdownAlong, threshold) << "landed short";
    EXPECT_GT(c.touchdownAlong, farEnd) << "floated past the runway";
    EXPECT_GT(c.stopAlong, overrunEnd) << "ran off the far end";
    EXPECT_LT(std::fabs(c.stopSide), layout->runwayWidth / 2) << "off the runway's side";
  }
}

}  // namespace

