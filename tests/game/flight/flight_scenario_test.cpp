// Whole flights of the shipped aircraft over the flat field.
#include <algorithm>

#include "tests/game/flight/flight_probe_fixture.hpp"

namespace {

// Normal load factor and acceleration along the path two steps after an air start.
struct StartResponse {
  float load = 0, along = 0;
};

StartResponse respond(FlightProbe& probe, const char* id, ProbeStart start) {
  probe.start(id, start);
  probe.step();
  probe.step();
  const FlightSample s = probe.sample();
  const ab::Vec3 accel = probe.aircraft()->rig->rotation() * s.gForce * 9.81f + ab::Vec3{0, -9.81f, 0};
  return {s.gForce.y, dot(accel, s.velocity.normalized())};
}

// Bisection for the value of `x` in [lo, hi] where f(x) crosses zero, f increasing.
template <class F>
float solve(float lo, float hi, F f) {
  for (int i = 0; i < 24; ++i) {
    const float mid = 0.5f * (lo + hi);
    (f(mid) < 0 ? lo : hi) = mid;
  }
  return 0.5f * (lo + hi);
}

}  // namespace

TEST(FlightScenario, TrimmedInLevelFlightHoldsOneG) {
  for (const char* id : {kFighter, kStriker}) {
    SCOPED_TRACE(id);
    auto probe = loadProbe();
    ASSERT_TRUE(probe);
    ProbeStart start{.alt = 3000, .speed = 250};
    ProbeInputs in;
    in.trim = NFM::TrimMode::onlyPitchTrim;
    in.throttle = 0.3f;
    // Trim: the nose angle that makes lift carry the weight, then the throttle that holds the speed.
    for (int pass = 0; pass < 2; ++pass) {
      probe->setInputs(in);
      start.pitch = solve(-5, 10, [&](float p) {
        start.pitch = p;
        return respond(*probe, id, start).load - 1;
      });
      in.throttle = solve(0, 0.8f, [&](float t) {
        in.throttle = t;
        probe->setInputs(in);
        return respond(*probe, id, start).along;
      });
    }
    probe->setInputs(in);
    ASSERT_TRUE(probe->start(id, start));
    float lo = 10, hi = -10;
    for (int i = 0; i < 1500; ++i) {
      probe->step();
      const float g = probe->sample().gForce.y;
      lo = std::min(lo, g);
      hi = std::max(hi, g);
    }
    EXPECT_GT(lo, 0.95f);
    EXPECT_LT(hi, 1.05f);
    const FlightSample end = probe->sample();
    EXPECT_NEAR(end.speed, 250, 10);
    EXPECT_NEAR(end.position.y, 3000, 150);
  }
}

TEST(FlightScenario, EveryAircraftTakesOffAndClimbsAway) {
  for (const char* id : {kTrainer, kFighter, kStriker}) {
    SCOPED_TRACE(id);
    auto probe = loadProbe();
    ASSERT_TRUE(probe);
    ProbeInputs in;
    in.throttle = 1;
    in.flap = 1;
    in.gear = true;
    in.trim = NFM::TrimMode::onlyPitchTrim;
    probe->setInputs(in);
    ASSERT_TRUE(probe->start(id, {.onGround = true}));
    NFM& nfm = *probe->aircraft();
    const ab::Vec3 origin = probe->sample().position;
    float liftOff = -1;  // m rolled when the wheels left the ground
    const float rotateAt = nfm.flapLimitSpeed * 0.7f;
    for (int i = 0; i < 60 * 50; ++i) {
      const FlightSample s = probe->sample();
      // Pull to 10 degrees of pitch once fast enough, then let the trim hold the attitude.
      in.stick.x = s.ias > rotateAt && pitchAttitude(nfm) < 10 ? 0.6f : 0.0f;
      probe->setInputs(in);
      probe->step();
      if (liftOff < 0 && probe->sample().state == NFM::FlightModelState::OnAir && s.position.y - origin.y > 1)
        liftOff = distance(probe->sample().position, origin);
    }
    const FlightSample end = probe->sample();
    ASSERT_GT(liftOff, 0) << "never left the ground";
    EXPECT_LT(liftOff, 2500);
    EXPECT_GT(end.position.y - origin.y, 200);
    EXPECT_GT(end.velocity.y, 0);
    EXPECT_EQ(end.state, NFM::FlightModelState::OnAir);
    EXPECT_EQ(end.flap, 0) << "flaps retract by themselves above the limit";
  }
}

// Full throttle at 12 km with the altitude held, until the speed settles.
TEST(FlightScenario, TopLevelSpeedsAt12kmFitTheirClass) {
  const struct { const char* id; float mach; } cases[] = {{kFighter, 2.0f}, {kTrainer, 0.85f}, {kStriker, 1.9f}};
  for (auto c : cases) {
    SCOPED_TRACE(c.id);
    auto probe = loadProbe();
    ASSERT_TRUE(probe);
    ProbeInputs in;
    in.throttle = 1;
    in.trim = NFM::TrimMode::onlyPitchTrim;
    probe->setInputs(in);
    ASSERT_TRUE(probe->start(c.id, {.alt = 12000, .speed = c.mach * 294.6f * 0.95f}));
    AltitudeHold hold{12000};
    float machAt = 0;
    for (int i = 0; i < 240 * 50; ++i) {
      in.stick.x = hold.stick(probe->sample());
      probe->setInputs(in);
      probe->step();
      if (i == 220 * 50) machAt = probe->sample().mach;
    }
    const FlightSample end = probe->sample();
    EXPECT_NEAR(end.position.y, 12000, 100);
    EXPECT_NEAR(end.mach, c.mach, c.mach * 0.05f);
    EXPECT_NEAR(end.mach, machAt, 0.01f) << "still accelerating";
  }
}
