// Every shipped aircraft flies to the figures its template shows in the hangar: the top level
// speeds within 3 %, turn and roll rates no higher than its rate limits, a lift-off well inside the
// runway, and the turns in their natural order.
#include "tests/game/flight/flight_probe_fixture.hpp"

namespace {

constexpr float kSpeedTolerance = 0.03f;

TEST(RosterFigures, EveryAircraftFliesToItsHangarFigures) {
  auto probe = loadProbe();
  ASSERT_TRUE(probe);
  const std::vector<std::string> ids = probe->aircraftIds();
  ASSERT_GE(ids.size(), 16u);
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(probe->start(id, {}));
    const NFM& nfm = *probe->aircraft();
    const struct { ab::Vec2 maxLevelFlightSpeed; ab::Vec3 rotateSpeed; float maxOverload; } authored{
        nfm.maxLevelFlightSpeed, nfm.rotateSpeed, nfm.maxOverload};
    const FlightFigures f = measureFlightFigures(*probe, id);

    EXPECT_TRUE(f.seaLevel.settled && f.high.settled) << "still accelerating";
    EXPECT_NEAR(f.seaLevel.speed, authored.maxLevelFlightSpeed.x, authored.maxLevelFlightSpeed.x * kSpeedTolerance);
    EXPECT_NEAR(f.high.speed, authored.maxLevelFlightSpeed.y, authored.maxLevelFlightSpeed.y * kSpeedTolerance);

    ASSERT_GT(f.liftOff.distance, 0) << "never left the ground";
    EXPECT_LT(f.liftOff.distance, 1000) << "needs a third of the battle map's runway at most";

    // The path cannot turn faster than the nose; a sustained turn never beats the best pull.
    EXPECT_GT(f.sustained.rate, 8);
    EXPECT_LE(f.sustained.rate, f.instantaneous.rate);
    EXPECT_LE(f.instantaneous.rate, authored.rotateSpeed.x * 1.03f);
    EXPECT_LE(f.instantaneous.load, authored.maxOverload * 1.1f);
    EXPECT_LE(f.rollRate, authored.rotateSpeed.z * 1.03f);
    EXPECT_GE(f.rollRate, authored.rotateSpeed.z * 0.8f) << "rolls far slower than the hangar says";
  }
}

}  // namespace
