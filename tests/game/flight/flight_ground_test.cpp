// On the runway: parking freeze, brakes, state, and rolling away.
#include <algorithm>

#include "engine/physics/wheel_collider.hpp"
#include "tests/game/flight/flight_probe_fixture.hpp"

// Runs shipped aircraft on the runway through the flight probe, and checks how the probe lists and
// starts them. Inputs are set on the probe, which is then stepped for some seconds, while the
// tests read state, constraints and brakes straight from the aircraft it owns. Parking depends on
// throttle and speed together: the freeze holds at small throttle settings, gives way when the
// throttle opens, and returns once the idling aircraft has slowed down.
TEST(FlightOnGround, ParkedAircraftFreezesUntilTheThrottleOpens) {
  auto probe = loadProbe();
  ASSERT_TRUE(probe);
  ProbeInputs in;
  in.gear = true;
  probe->setInputs(in);
  ASSERT_TRUE(probe->start(kFighter, {.onGround = true}));
  NFM& nfm = *probe->aircraft();
  probe->stepSeconds(3);  // settles onto its wheels
  ASSERT_EQ(nfm.fmState, NFM::FlightModelState::OnGround);

  // Brakes let go before the freeze does: at 0.05 and 0.1 the brake torque is already zero, yet
  // the aircraft stays fixed.
  const struct { float throttle; bool frozen; float brake; } cases[] = {
      {0, true, NFM::kIdleBrakeTorque}, {0.01f, true, NFM::kIdleBrakeTorque}, {0.05f, true, 0}, {0.1f, true, 0},
  };
  for (auto c : cases) {
    in.throttle = c.throttle;
    probe->setInputs(in);
    // Gives the new throttle time to act before the reference position is taken.
    probe->stepSeconds(0.2f);
    const ab::Vec3 where = nfm.rig->position();
    probe->stepSeconds(2);
    SCOPED_TRACE(c.throttle);
    EXPECT_EQ(nfm.rig->constraints == ab::RigidbodyConstraints::FreezeAll, c.frozen);
    EXPECT_LT(distance(nfm.rig->position(), where), 1e-3f);
    for (auto& w : nfm.landingGears) EXPECT_EQ(w->brakeTorque, c.brake);
    EXPECT_EQ(nfm.fmState, NFM::FlightModelState::OnGround);
    EXPECT_EQ(nfm.realInputGear, 1);
  }

  in.throttle = 0.5f;
  probe->setInputs(in);
  probe->stepSeconds(0.1f);
  EXPECT_EQ(nfm.rig->constraints, ab::RigidbodyConstraints::None);
  probe->stepSeconds(8);
  const FlightSample rolling = probe->sample();
  EXPECT_GT(rolling.speed, 3);
  EXPECT_EQ(rolling.state, NFM::FlightModelState::OnGround);

  // Idle again: the brakes stop it and it freezes where it stands.
  in.throttle = 0;
  probe->setInputs(in);
  probe->stepSeconds(20);
  EXPECT_LT(probe->sample().speed, NFM::kParkingSpeed);
  EXPECT_EQ(nfm.rig->constraints, ab::RigidbodyConstraints::FreezeAll);
}

TEST(FlightOnGround, DestroyedOnTheRunwayNeverReturnsToGround) {
  auto probe = loadProbe();
  ASSERT_TRUE(probe);
  ProbeInputs in;
  in.gear = true;
  in.throttle = 1;
  probe->setInputs(in);
  ASSERT_TRUE(probe->start(kTrainer, {.onGround = true}));
  probe->stepSeconds(3);
  NFM& nfm = *probe->aircraft();
  ASSERT_EQ(nfm.fmState, NFM::FlightModelState::OnGround);
  // The state is forced while the wheels are on the runway at full throttle, where ground contact
  // could otherwise set OnGround again.
  nfm.fmState = NFM::FlightModelState::Destory;
  probe->stepSeconds(5);
  EXPECT_EQ(nfm.fmState, NFM::FlightModelState::Destory);
  EXPECT_EQ(nfm.rig->constraints, ab::RigidbodyConstraints::FreezeAll);
}

TEST(FlightProbe, FliesOnlyAircraftTemplates) {
  auto probe = loadProbe();
  ASSERT_TRUE(probe);
  const std::vector<std::string> ids = probe->aircraftIds();
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  for (const std::string& id : ids) EXPECT_EQ(id.rfind(FlightProbe::kAircraftFolder, 0), 0u) << id;
  for (const char* id : {kStriker, kTrainer, kFighter})
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
  EXPECT_FALSE(probe->start("aircraft/none", {}));
  // A failed start leaves no aircraft behind, so callers must check the result before using the
  // pointer.
  EXPECT_EQ(probe->aircraft(), nullptr);
  ASSERT_TRUE(probe->start(kTrainer, {}, 3));
  EXPECT_EQ(probe->aircraftCount(), 3u);
}
