// Full throttle and full back stick, the bank adjusted to hold the height: the turn the aircraft
// can keep up without losing energy.
#include <algorithm>

#include "game/flight/flight_figures.hpp"
#include "tests/game/flight/flight_probe_fixture.hpp"

TEST(SustainedTurn, RatesInTheRangeOfTheirClass) {
  const struct { const char* id; float alt, speed, minRate, maxRate; } cases[] = {
      {kFighter, 1000, 220, 15, 24},  // an air-superiority fighter keeps up 15-24 deg/s low down
      {kTrainer, 1000, 150, 10, 17},  // a jet trainer 10-17 deg/s
      {kStriker, 1000, 200, 12, 18},  // a heavy swing-wing strike fighter 12-18 deg/s
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.id);
    auto probe = loadProbe();
    ASSERT_TRUE(probe);
    ProbeInputs in;
    in.throttle = 1;
    in.trim = NFM::TrimMode::onlyPitchTrim;
    probe->setInputs(in);
    ASSERT_TRUE(probe->start(c.id, {.alt = c.alt, .speed = c.speed}));
    NFM& nfm = *probe->aircraft();
    float bank = 45;  // deg, right wing down
    HeadingMeter meter;
    float speedAt60 = 0;
    for (int i = 0; i < 90 * 50; ++i) {
      const FlightSample s = probe->sample();
      const float climbWanted = std::clamp((c.alt - s.position.y) * 0.05f, -20.0f, 20.0f);
      bank = std::clamp(bank + (s.velocity.y - climbWanted) * 0.01f, 20.0f, 85.0f);
      const float roll = std::asin(std::clamp(-(nfm.rig->rotation() * ab::Vec3::right()).y, -1.0f, 1.0f)) * ab::kRad2Deg;
      in.stick = {1, 0, std::clamp((bank - roll) * 0.02f, -1.0f, 1.0f)};
      probe->setInputs(in);
      probe->step();
      if (i == 60 * 50) speedAt60 = s.speed;
      if (i >= 60 * 50) meter.add(probe->sample().velocity);
    }
    const FlightSample end = probe->sample();
    const float rate = meter.turned / 30;
    EXPECT_GE(rate, c.minRate);
    EXPECT_LE(rate, c.maxRate);
    EXPECT_NEAR(end.position.y, c.alt, 150);
    EXPECT_NEAR(end.speed, speedAt60, 10) << "not sustained: the speed is still changing";
  }
}
