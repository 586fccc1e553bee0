// Every catalogue aircraft takes off from its own side's runway on the battle map with its
// controller steering: standing where a ground start puts it, full throttle and flaps, the sight
// steering toward the take-off exit and then a climb-out point; airborne well inside the runway,
// gear up, and climbing away with the wings level.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "battle_map_fixture.hpp"
#include "engine/app/content_startup.hpp"
#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/battle/airfield.hpp"
#include "game/battle/battle_map.hpp"
#include "game/battle/vehicle_tablet_config.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/flight/nfm.hpp"
#include "game/game_content.hpp"
#include "game/pilot/bot_controls.hpp"

using namespace battle;

namespace {

// Taken with kClimbOutHeight this sets the climb-out line: 1500 m up over 12000 m is a slope of
// about 7° from the exit point.
constexpr float kClimbOutDistance = 12000;  // m past the take-off exit
constexpr float kClimbOutHeight = 1500;     // m above the field
constexpr float kGearUpHeight = 30;         // m above the field
constexpr float kFlapsUpHeight = 150;       // m
// The loop in takeOff runs 50 steps for each of these seconds, so 4500 steps per aircraft.
constexpr float kSeconds = 90;

// The content is loaded on the first call and kept in a function-local static, so later calls
// share the same object instead of loading it again.
std::shared_ptr<const ab::Content> shipped() {
  static std::shared_ptr<const ab::Content> content = [] {
    ab::ContentStartup startup;
    startup.registerMore = registerGameContent;
    startup.finish = finishGameContent;
    return std::shared_ptr<const ab::Content>(ab::loadContent(ab::findContentDir(), startup));
  }();
  return content;
}

struct Flight {
  // Stays at -1 until lift-off is seen, so the test's check for a value above 0 also catches an
  // aircraft that never flew.
  float liftOffAlongRunway = -1;  // m from the ground start
  float heightAtEnd = 0;          // m above the field
  float climbAtEnd = 0;           // m/s
  float bankAtEnd = 0;            // deg
  bool touchedAfterLiftOff = false;
  float gearAtEnd = 1;
};

// Stands a new aircraft at the first landing waypoint, flies it for kSeconds by writing the flight
// model's inputs before each step, then reads its final state and destroys it. The waypoint list
// must not be empty, since entry 0 gives the position, heading and field height.
Flight takeOff(ab::Engine& engine, const ab::Template& aircraft, const Airfield& field) {
  const ab::Transform& start = field.landingWaypoints[0]->transform();
  // Without an exit waypoint the start position stands in for it; with several, the last one in
  // the list holds.
  ab::Vec3 exit = start.position();
  for (const auto& w : field.landingWaypoints)
    if (w.get() && w->type == QenPSP::WayPointType::AirfieldTakeoffExitPoint) exit = w->transform().position();
  const ab::Vec3 along = start.forward();
  const ab::Vec3 climbOut = exit + along * kClimbOutDistance + ab::Vec3{0, kClimbOutHeight, 0};
  const float fieldY = start.position().y;

  ab::Entity* jet = engine.scene().instantiate(aircraft, start.position(), start.rotation());
  auto* pilot = jet->getComponent<bot_controls>();
  auto* nfm = jet->getComponent<NFM>();
  Flight out;
  if (!pilot || !nfm) {
    ADD_FAILURE() << "no controller or flight model";
    return out;
  }
  // gear_high can only be read from the created aircraft, so it is placed at field level first and
  // raised before the first step, which would otherwise run with its origin at runway height.
  jet->transform().setPosition(start.position() + ab::Vec3{0, pilot->gear_high, 0});
  engine.step();  // start-ups
  for (int i = 0; i < int(kSeconds * 50); ++i) {
    const ab::Vec3 p = jet->transform().position();
    const float height = p.y - fieldY;
    // The dot product turns positive once the aircraft crosses the plane through the exit at right
    // angles to the runway. Height above 100 m also counts, so an early climber turns to the
    // climb-out point before reaching the exit. Until then the aim is 200 m above the exit, which
    // asks for a climb.
    const bool passedExit = dot(p - exit, along) > 0 || height > 100;
    const bool onGround = nfm->fmState == NFM::FlightModelState::OnGround;
    nfm->inputRotate = pilot->SightFlightControl(passedExit ? climbOut : exit + ab::Vec3{0, 200, 0}, onGround);
    nfm->inputThrottle = 1;
    nfm->inputFlap = height < kFlapsUpHeight ? 1 : 0;
    nfm->inputGear = height < kGearUpHeight;
    engine.step();
    // p and onGround are from before this step, while the touch check below reads the state after
    // it. A lift-off therefore counts only if the aircraft was already airborne and above 2 m when
    // the step began.
    if (out.liftOffAlongRunway < 0 && !onGround && height > 2)
      out.liftOffAlongRunway = dot(p - start.position(), along);
    if (out.liftOffAlongRunway >= 0 && nfm->fmState == NFM::FlightModelState::OnGround) out.touchedAfterLiftOff = true;
  }
  const ab::Vec3 p = jet->transform().position();
  out.heightAtEnd = p.y - fieldY;
  out.climbAtEnd = nfm->rig->velocity().y;
  // The right axis dips by the sine of the bank: a y of -0.259 gives about 15°, positive with the
  // right side low. The clamp keeps a rounding error just past 1 from turning asin into NaN.
  out.bankAtEnd = std::asin(std::clamp(-jet->transform().right().y, -1.0f, 1.0f)) * ab::kRad2Deg;
  out.gearAtEnd = nfm->realInputGear;
  engine.scene().destroy(jet);
  engine.step();
  return out;
}

TEST(RosterTakeOff, EveryAircraftTakesOffFromItsRunwayWithItsController) {
  ab::log::setStderrLevel(ab::log::Level::Warn);
  auto content = shipped();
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
    // The side is known only from the aircraft's UI component, so a short-lived copy is created
    // high above the field to read the team and destroyed before the real run.
    ab::Entity* probe = engine.scene().instantiate(*ref.get(), {0, 5000, 0}, ab::Quat::identity());
    const bool cha = probe->getComponent<UI>()->team == QenPSP::Team::ChaGuan;
    engine.scene().destroy(probe);
    engine.step();
    const Airfield* field = cha ? map.chaAirfield : map.dfkAirfield;
    ASSERT_TRUE(field);
    const Flight f = takeOff(engine, *ref.get(), *field);
    // A failed ASSERT leaves the whole test, so the remaining aircraft are not flown; the EXPECT
    // checks below let the loop go on.
    ASSERT_GT(f.liftOffAlongRunway, 0) << "never left the ground";
    EXPECT_LT(f.liftOffAlongRunway, 1500) << "needs half the runway at most";
    EXPECT_FALSE(f.touchedAfterLiftOff);
    EXPECT_GT(f.heightAtEnd, 600);
    EXPECT_EQ(f.gearAtEnd, 0);
    EXPECT_LT(std::fabs(f.bankAtEnd), 15);
  }
}

}  // namespace
