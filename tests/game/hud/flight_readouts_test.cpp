// Flight readouts from plain values: the layout switch, angle of attack, load factor, the horizon
// line and the helmet's angle-of-attack ring.
#include <gtest/gtest.h>

#include <cmath>

#include "game/hud/flight_readouts.hpp"

using ab::Vec3;

namespace {

// Gives a unit vector in the horizontal plane, turned deg from +z towards +x: 0 is the nose of the
// level() sample, 90 points along +x and -90 along -x.
Vec3 heading(float deg) {
  const float r = deg * 0.017453293f;
  return {std::sin(r), 0, std::cos(r)};
}

// Baseline sample: flight along +z at 1 g with the sight on the nose, so a test changes just the
// fields it is about. The speed goes into both the velocity and the indicated speed.
hud::FlightSample level(float speed = 200) {
  hud::FlightSample s;
  s.velocity = {0, 0, speed};
  s.forward = {0, 0, 1};
  s.sightForward = {0, 0, 1};
  s.gForce = {0, 1, 0};
  s.indicatedSpeed = speed;
  s.altitude = 3000;
  s.throttle = 1;
  return s;
}

}  // namespace

TEST(FlightReadouts, HeadUpLayoutUpToTwentyDegreesOffTheNoseThenHelmet) {
  hud::FlightSample s = level();
  s.sightForward = heading(20.0f);
  EXPECT_FALSE(hud::flightReadouts(s).helmet) << "20 degrees still reads on the head-up glass";
  s.sightForward = heading(20.05f);
  EXPECT_TRUE(hud::flightReadouts(s).helmet);
  s.sightForward = heading(-90);
  EXPECT_TRUE(hud::flightReadouts(s).helmet);
}

TEST(FlightReadouts, NumbersOfALevelFlightAndAPullUp) {
  hud::FlightSample s = level(250);
  // Only the velocity changes here, so the indicated speed stays at 250 m/s and reads 900 km/h,
  // while the climb lengthens the velocity to 250.3 m/s and the true speed reads 901.
  s.velocity = {0, 12.7f, 250};
  s.gForce = {0, 4.5f, 0};
  const hud::FlightReadouts r = hud::flightReadouts(s);
  EXPECT_EQ(r.trueSpeed, "901");  // 250.3 m/s
  EXPECT_EQ(r.indicatedSpeed, "900");
  EXPECT_EQ(r.altitude, "3000");
  EXPECT_EQ(r.climbRate, "+12");
  EXPECT_EQ(r.throttle, "126 %");
  EXPECT_EQ(r.gForce, "4.5");
  EXPECT_NEAR(r.angleOfAttack, std::atan2(12.7f, 250.0f) * 57.2958f, 0.01f);
  EXPECT_EQ(r.mach, "0.76") << "250 m/s at 3000 m, where sound runs about 328 m/s";

  // The sideways 0.5 counts too: the length of (0.5, -2) is about 2.06, and it takes the sign of
  // the downward part. Exactly -2 would fail this strict comparison.
  s.gForce = {0.5f, -2, 0};
  EXPECT_LT(hud::flightReadouts(s).loadFactor, -2.0f) << "pushing over reads negative";
  s.velocity = {};
  EXPECT_FLOAT_EQ(hud::flightReadouts(s).angleOfAttack, 0) << "no speed, no angle";
}

TEST(FlightReadouts, HorizonLineStopsFollowingTheFlightPathAtFortyFiveDegrees) {
  EXPECT_FLOAT_EQ(hud::horizonLineX(44.9f, 612), 612);
  EXPECT_FLOAT_EQ(hud::horizonLineX(45, 612), 0);
  EXPECT_FLOAT_EQ(hud::horizonLineX(80, 612), 0);
}

// The points lie on one line that loses 1/30 per degree above 1 degree: 16 gives 1 - 15/30 = 0.5,
// and 23.5 gives 0.25, where the fill stops.
TEST(FlightReadouts, AngleOfAttackRingEmptiesToAQuarter) {
  EXPECT_FLOAT_EQ(hud::annulusFill(0), 1);
  EXPECT_FLOAT_EQ(hud::annulusFill(1), 1);
  EXPECT_NEAR(hud::annulusFill(16), 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(hud::annulusFill(23.5f), 0.25f);
  EXPECT_FLOAT_EQ(hud::annulusFill(60), 0.25f);
}
