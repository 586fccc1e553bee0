#include "game/flight/airfoil_config.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/flight/pressure_config.hpp"

namespace {

struct Case {
  float alpha, mach, deflection;
  float cl, cd;
};

}  // namespace

TEST(AirfoilConfig, DefaultTableAtTheListedAngles) {
  const AirfoilConfig foil;
  const Case cases[] = {
      {8, 0.3f, 0, 1.1313708f, 0.152f},
      {-8, 0.3f, 0, -1.1313708f, 0.152f},
      {16, 0.3f, 0, 1.6f, 0.292f},
      {20, 0.3f, 0, 1.0f, 0.28f + 0.012f + (1 - std::cos((20 - 16) * 3.1415927f / 74)) * 2},
      {18, 0.3f, 0, 1.3f, 0.28f + 0.012f + (1 - std::cos(2 * 3.1415927f / 74)) * 2},  // halfway down to the minimum
      {30, 0.3f, 0, 1.25f, 0.28f + 0.012f + (1 - std::cos(14 * 3.1415927f / 74)) * 2},  // halfway up to the maximum
      {40, 0.3f, 0, 1.5f, 0.28f + 0.012f + (1 - std::cos(24 * 3.1415927f / 74)) * 2},
      {-40, 0.3f, 0, -1.5f, 0.28f + 0.012f + (1 - std::cos(24 * 3.1415927f / 74)) * 2},
      {90, 0.3f, 0, 0, 4.292f},
      {0, 0.3f, 0, 0, 0.012f},
      {0, 0.3f, 15, 0.5f, 0.012f + 15.0f / 640},  // zero angle: only the deflection lifts
      {0, 0.3f, -15, -0.5f, 0.012f + 15.0f / 640},
  };
  for (const Case& c : cases) {
    ab::Vec2 r = foil.GetCoefficient(c.alpha, c.mach, c.deflection);
    EXPECT_NEAR(r.x, c.cl, 1e-4f) << "alpha " << c.alpha << " deflection " << c.deflection;
    EXPECT_NEAR(r.y, c.cd, 1e-4f) << "alpha " << c.alpha << " deflection " << c.deflection;
  }
}

TEST(AirfoilConfig, DeflectionLowersTheStallAngleAndAddsDrag) {
  const AirfoilConfig foil;
  const float stall = 16.0f / (25.0f / 180 + 1);
  EXPECT_NEAR(stall, 14.05f, 0.01f);
  // At the lowered stall angle the section is at its peak plus the flap's lift.
  ab::Vec2 atStall = foil.GetCoefficient(stall, 0.3f, 25);
  EXPECT_NEAR(atStall.x, 1.6f + 25.0f / 30, 1e-4f);
  EXPECT_NEAR(atStall.y, 0.28f + 0.012f + 25.0f / 640, 1e-4f);
  // Just past it the deflection term is gone and lift is falling toward the post-stall minimum.
  ab::Vec2 past = foil.GetCoefficient(stall + 0.5f, 0.3f, 25);
  EXPECT_LT(past.x, 1.6f);
  EXPECT_GT(past.x, 1.0f);
  // Without deflection the same angle is still before the stall.
  EXPECT_NEAR(foil.GetCoefficient(stall + 0.5f, 0.3f, 0).x, 1.6f * std::sin((stall + 0.5f) / 16 * 3.1415927f / 2), 1e-4f);
}

TEST(AirfoilConfig, WaveDragBuildsFromMach08To10) {
  const AirfoilConfig foil;
  const float base = foil.GetCoefficient(4, 0.5f, 0).y;
  const struct { float mach, share; } cases[] = {{0.8f, 0}, {0.7f, 0}, {0.9f, 0.5f}, {1.0f, 1}, {2.2f, 1}};
  for (auto c : cases)
    EXPECT_NEAR(foil.GetCoefficient(4, c.mach, 0).y - base, c.share * foil.airfoilSupersonicCd, 1e-5f) << c.mach;
}

TEST(AirfoilConfig, TableIsContinuousAcrossItsBreakPoints) {
  AirfoilConfig foil;
  foil.airfoilClBeforeStall = 1.2f;
  foil.airfoilClAfterStall = 0.7f;
  foil.airfoilMaxClAfterStall = 1.1f;
  for (float deflection : {0.0f, 25.0f}) {
    ab::Vec2 prev = foil.GetCoefficient(0.01f, 0.3f, deflection);
    for (float a = 0.02f; a <= 90; a += 0.01f) {
      ab::Vec2 c = foil.GetCoefficient(a, 0.3f, deflection);
      // Only the flap term may jump, at the stall.
      EXPECT_NEAR(c.x, prev.x, 0.02f + deflection / 30) << a;
      EXPECT_NEAR(c.y, prev.y, 0.01f) << a;
      prev = c;
    }
  }
}

// Angles that leave a range of the table empty: the content check names each, and the table
// still gives finite coefficients everywhere for the ones that would divide by zero.
TEST(AirfoilConfig, EmptyAngleRangesAreReportedAndNeverDividedBy) {
  const struct {
    const char* name;
    float stall, min, max;
    std::vector<std::string> fields;
  } cases[] = {
      {"defaults", 16, 20, 40, {}},
      {"stall angle 0", 0, 20, 40, {"airfoilBeforeStallMaxAngleOfAttack"}},
      {"negative stall angle", -5, 20, 40, {"airfoilBeforeStallMaxAngleOfAttack"}},
      {"minimum at the stall", 16, 16, 40, {"airfoilAfterStallMinClAngleOfAttack"}},
      {"maximum below the minimum", 16, 30, 25, {"airfoilAfterStallMaxClAngleOfAttack"}},
      {"maximum at 90", 16, 20, 90, {"airfoilAfterStallMaxClAngleOfAttack"}},
      {"all at 0", 0, 0, 0,
       {"airfoilBeforeStallMaxAngleOfAttack", "airfoilAfterStallMinClAngleOfAttack", "airfoilAfterStallMaxClAngleOfAttack"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AirfoilConfig foil;
    foil.airfoilBeforeStallMaxAngleOfAttack = c.stall;
    foil.airfoilAfterStallMinClAngleOfAttack = c.min;
    foil.airfoilAfterStallMaxClAngleOfAttack = c.max;
    std::vector<std::string> fields;
    for (const auto& p : foil.AngleProblems()) {
      fields.push_back(p.field);
      EXPECT_FALSE(p.message.empty());
    }
    EXPECT_EQ(fields, c.fields);
    for (float alpha = -180; alpha <= 180; alpha += 0.5f)
      for (float deflection : {0.0f, 25.0f, -30.0f}) {
        const ab::Vec2 k = foil.GetCoefficient(alpha, 0.9f, deflection);
        ASSERT_TRUE(std::isfinite(k.x) && std::isfinite(k.y)) << alpha << " deg, deflection " << deflection;
      }
  }
}

TEST(PressureConfig, EvaluatesItsCurveClampedOutsideTheKeys) {
  PressureConfig pc;
  pc.pressureCurve = ab::Curve::smooth({{0, 1.225f}, {10000, 0.4135f}, {20000, 0.0889f}});
  EXPECT_FLOAT_EQ(pc.GetPressure(0), 1.225f);
  EXPECT_FLOAT_EQ(pc.GetPressure(-50), 1.225f);
  EXPECT_FLOAT_EQ(pc.GetPressure(20000), 0.0889f);
  EXPECT_FLOAT_EQ(pc.GetPressure(35000), 0.0889f);
  EXPECT_LT(pc.GetPressure(5000), 1.225f);
  EXPECT_GT(pc.GetPressure(5000), 0.4135f);
}
