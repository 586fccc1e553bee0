// The seeker test of every kind, its limits, the flare decoy, and the guidance step's re-checks,
// proportional navigation and cruise.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/scene.hpp"
#include "game/combat/missile_seeker_rules.hpp"
#include "tests/game/combat/missile_fixture.hpp"

using namespace QenPSP;
using ab::Vec3;
using K = QenPSP::MissileGuideType;

namespace {

// The rules are plain functions of numbers, so this test needs no scene or fixture. The tables
// further down rely on the limits pinned here.
TEST(MissileRules, ConeNotchLookDownAndLookAhead) {
  // The cone narrows with range as a share of lock range: at 900 of 3000 m the share left is 0.7,
  // and 0.7 × 180 = 126. At 2000 m the result is 72 rather than 60, so far out it no longer
  // follows that plain proportion.
  EXPECT_FLOAT_EQ(missile_rules::earlyInfraredCone(2000, 3000), 72);  // f = 0.333: rear only
  EXPECT_FLOAT_EQ(missile_rules::earlyInfraredCone(900, 3000), 126);
  EXPECT_FLOAT_EQ(missile_rules::earlyInfraredCone(0, 3000), 180);
  // The notch is the closed band from 75 to 105 degrees, 15 either side of the beam. Both edges
  // count as inside it, which the rows at 75 and 105 pin down.
  struct Notch {
    float aspect;
    bool outside;
  } notch[] = {{74.9f, true}, {75, false}, {80, false}, {105, false}, {105.1f, true}};
  for (auto n : notch) EXPECT_EQ(missile_rules::outsideNotch(n.aspect), n.outside) << n.aspect;
  // The first argument is the target's height and the second the height it is seen from. Being
  // lower is not enough: 3500 seen from 5000 still passes as level.
  EXPECT_TRUE(missile_rules::lookDown(2000, 5000));
  EXPECT_FALSE(missile_rules::lookDown(3500, 5000));
  EXPECT_FALSE(missile_rules::lookDown(2000, 2050));  // not far enough above
  // The look-ahead shrinks as the height error grows, 1000 m for an error of 100 but about 710 m
  // for 300, so a larger error gives a steeper correction.
  EXPECT_FLOAT_EQ(missile_rules::cruiseLookAhead(100), 1000);
  EXPECT_FLOAT_EQ(missile_rules::cruiseLookAhead(300), 300 * 2.3662016f);
}

// One seeker test: the seeker (a missile standing at its pylon or in flight) looks along +z
// from `seeker`; the target flies with heading `targetYaw` (0: away from the seeker, tail-on).
struct SeekCase {
  const char* name;
  K kind;
  Vec3 target;
  // Degrees. With the far cone of 72 an early infrared seeker holds a target at 60 and loses it at
  // 80; from 900 m the cone is 126 and 120 still holds.
  float targetYaw = 0;
  bool expect = true;
  Vec3 seeker{0, 500, 0};
  // The rows at 5000 m use this to put the nose on the target: atan(3000 / 8000) = 20.56 and
  // atan(1500 / 8000) = 10.62. Change a height there and the pitch must follow, or the boresight
  // limit could decide the row instead.
  float seekerPitch = 0;  // deg, + nose down
  float maxLock = 3000;
  bool inPylon = false;
  // Marks the target as a ground unit, which is how the anti-ship rows tell a ship from an
  // aircraft.
  bool groundTarget = false;
  bool withLauncher = true;
  // Turns the launcher but not the missile, so a row can fail on the launcher's nose alone: MCLOS
  // holds at 4 degrees and loses at 6.
  float launcherYaw = 0;  // deg off the seeker's heading
  // The first limit applies on the pylon, the second in flight. A target at {728, 500, 2000} is 20
  // degrees off the nose, so limits of 10 and 40 refuse it on the pylon and accept it in flight.
  float pylonLimit = 30, flightLimit = 30;
};

// The launcher stands just behind the seeker; far enough not to matter for range.
const SeekCase kSeekCases[] = {
    {"early IR far tail", K::earlyInfrared, {0, 500, 2000}, 60, true},
    {"early IR far beam", K::earlyInfrared, {0, 500, 2000}, 80, false},
    {"early IR near beam", K::earlyInfrared, {0, 500, 900}, 120, true},
    {"early IR near head-on", K::earlyInfrared, {0, 500, 10}, 180, false},
    {"all-aspect IR head-on", K::allAspect_Infrared, {0, 500, 2000}, 180, true},
    // Launcher (and seeker) at 5000 m, 8000 m short of the target, nose on it.
    {"semi-active look-down", K::semi_activeRadar, {0, 2000, 0}, 0, false, {0, 5000, -8000}, 20.56f, 20000},
    {"semi-active level enough", K::semi_activeRadar, {0, 3500, 0}, 0, true, {0, 5000, -8000}, 10.62f, 20000},
    {"semi-active notch", K::semi_activeRadar, {0, 3500, 0}, 80, false, {0, 5000, -8000}, 10.62f, 20000},
    {"pulse-Doppler looks down", K::semi_activeRadar_Pd, {0, 2000, 0}, 0, true, {0, 5000, -8000}, 20.56f, 20000},
    {"pulse-Doppler notch", K::semi_activeRadar_Pd, {0, 2000, 0}, 80, false, {0, 5000, -8000}, 20.56f, 20000},
    {"semi-active illuminator off", K::semi_activeRadar, {0, 3500, 0}, 0, false, {0, 5000, -8000}, 10.62f, 20000,
     false, false, true, 70},
    {"semi-active without launcher", K::semi_activeRadar, {0, 500, 1000}, 0, false, {0, 500, 0}, 0, 3000, false,
     false, false},
    {"active head-on", K::activeRadar, {0, 500, 2000}, 180, true},
    {"active notch", K::activeRadar, {0, 500, 2000}, 90, false},
    {"active too low", K::activeRadar, {0, 50, 2000}, 0, false, {0, 50, 0}},
    {"anti-ship on a ship", K::semi_activeRadar_toSea, {0, 500, 2000}, 0, true, {0, 500, 0}, 0, 3000, false, true},
    {"anti-ship on an aircraft", K::semi_activeRadar_toSea, {0, 500, 2000}, 0, false},
    {"MCLOS nose on", K::MCLOS, {0, 500, 2000}, 0, true, {0, 500, 0}, 0, 3000, false, false, true, 4},
    {"MCLOS nose off", K::MCLOS, {0, 500, 2000}, 0, false, {0, 500, 0}, 0, 3000, false, false, true, 6},
    {"TV", K::TvGuide, {0, 500, 2000}, 90, true},
    {"ground-controlled", K::groundContorlInterception, {0, 500, 2000}, 90, true},
    {"ground illumination high", K::semi_activeRadar_Ground, {0, 500, 2000}, 0, true},
    {"ground illumination low", K::semi_activeRadar_Ground, {0, 50, 2000}, 0, false, {0, 50, 0}},
    {"rocket", K::unGuided, {0, 500, 2000}, 0, false},
    {"bomb", K::freelyFalling, {0, 500, 2000}, 0, false},
    // Common limits.
    {"range exactly the limit", K::TvGuide, {0, 500, 3000}, 0, true},
    {"range past the limit", K::TvGuide, {0, 500, 3001}, 0, false},
    {"boresight exactly the limit", K::TvGuide, {0, 500, 2000}, 0, true, {0, 500, 0}, 0, 3000, true, false, true, 0,
     0, 0},
    {"pylon limit applies on the pylon", K::TvGuide, {728, 500, 2000}, 0, false, {0, 500, 0}, 0, 3000, true, false,
     true, 0, 10, 40},
    {"flight limit applies in flight", K::TvGuide, {728, 500, 2000}, 0, true, {0, 500, 0}, 0, 3000, false, false,
     true, 0, 10, 40},
};

// Joins the missile fixture to the table, so a row runs in its own scene over the wide ground that
// the rows about low height measure against.
class SeekerKinds : public MissileTest, public ::testing::WithParamInterface<SeekCase> {};

// Calls the seeker test directly with the row's launcher, target and pylon flag. The launch record
// carries neither launcher nor target, so the result does not come from guidance already under
// way.
TEST_P(SeekerKinds, HoldOrLose) {
  const SeekCase& c = GetParam();
  Unit target = unit("target", Team::DaFangKuai, c.target);
  place(target, c.target, {0, c.targetYaw, 0});
  if (c.groundTarget) target.health->unitType = UnitVagueType::Ground;
  std::optional<Unit> launcher;
  if (c.withLauncher) {
    launcher = unit("launcher", Team::ChaGuan);
    place(*launcher, c.seeker + Vec3{0, 0, -30}, {c.seekerPitch, c.launcherYaw, 0});
    // Radar kinds read the launcher's track, so it must hold the target before the call. The radar
    // is switched off and cannot drop the track because of a row's geometry.
    track(*launcher, target.health);
  }
  // The tune callback runs after the fixture's defaults, so the row's lock range replaces the 3000
  // m set there.
  Missile* m = launch({.kind = c.kind, .position = c.seeker, .euler = {c.seekerPitch, 0, 0}, .tune = [&](Missile& x) {
    x.max_lockdis = c.maxLock;
    x.launchMaxOffsetAngle = c.pylonLimit;
    x.seekerMaxAngle = c.flightLimit;
  }});
  begin();
  // Without this the range rows would shift: one 0.02 s step at 300 m/s covers 6 m, and the 3001 m
  // row would measure about 2995 m and hold.
  m->transform().setPosition(c.seeker);  // the first step flew it forward
  EXPECT_EQ(m->Seeker(launcher ? launcher->health : nullptr, &m->transform(), target.health, 30, c.inPylon), c.expect);
}

INSTANTIATE_TEST_SUITE_P(Table, SeekerKinds, ::testing::ValuesIn(kSeekCases), [](const auto& info) {
  std::string n = info.param.name;
  // GoogleTest accepts only letters, digits and underscores in these names and needs them unique,
  // so two rows must differ by more than punctuation. The cast keeps a negative char out of
  // isalnum, where it would be undefined.
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

// Takes the launcher through three states, no radar, a radar with an empty track and a radar
// tracking the target, while the missile stays the same.
TEST_F(MissileTest, RadarKindsAskTheLaunchersTrackNotTheGivenTarget) {
  Unit launcher = unit("launcher", Team::ChaGuan, {0, 500, -30});
  Unit given = unit("given", Team::DaFangKuai, {0, 500, 1500});
  Missile* m = launch({.kind = K::activeRadar});
  m->guide_type = K::semi_activeRadar;
  begin();
  EXPECT_FALSE(m->Seeker(launcher.health, &m->transform(), given.health, 30, true));  // no radar at all
  EasyRadar* radar = track(launcher, nullptr);
  radar->radarTrackTargetInfo = {};
  EXPECT_FALSE(m->Seeker(launcher.health, &m->transform(), given.health, 30, true));  // nothing tracked
  track(launcher, given.health);
  // The target argument is null here and the seeker still holds, which shows that the answer comes
  // from the launcher's track.
  EXPECT_TRUE(m->Seeker(launcher.health, &m->transform(), nullptr, 30, true));
}

// The flare is itself a missile entity, linked to the target through flareObject. It is moved
// around the seeker at a fixed 1000 m, so the angle is what decides the outcome.
TEST_F(MissileTest, AFlareInsideTheFieldOfViewDecoysTheSeeker) {
  Unit target = unit("target", Team::DaFangKuai, {0, 500, 1000});
  Missile* flare = launch({.position = {0, 500, 1000}});
  Missile* m = launch({.kind = K::allAspect_Infrared});
  begin();
  const Vec3 eye{0, 500, 0};
  struct Row {
    float degrees;
    // The rows at 9.9 and 10.0 bracket the edge of the decoy cone.
    bool decoyed;
  } rows[] = {{9.9f, true}, {10.0f, false}, {25, false}};
  for (const Row& r : rows) {
    const float a = r.degrees * ab::kDeg2Rad;
    flare->transform().setPosition(eye + Vec3{std::sin(a), 0, std::cos(a)} * 1000);
    target.health->flareObject = flare;
    ab::Entity* seen = m->SeekingFlare(&m->transform(), target.entity);
    EXPECT_EQ(seen == &flare->entity(), r.decoyed) << r.degrees;
    // A decoyed seeker loses the real target, so the two results must be opposite. Infrared kinds
    // need no launcher, hence the null.
    EXPECT_EQ(m->Seeker(nullptr, &m->transform(), target.health, 30, false), !r.decoyed) << r.degrees;
  }
  // A flare that is gone decoys nothing; a seeker on a flare keeps it (flares have no health).
  target.health->flareObject = nullptr;
  EXPECT_EQ(m->SeekingFlare(&m->transform(), target.entity), target.entity);
  EXPECT_EQ(m->SeekingFlare(&m->transform(), &flare->entity()), &flare->entity());
}

// Follows one flight through loss of the track, its return, a switch to another target and loss of
// the launcher. The order matters, since each stage starts from the state the last one left.
TEST_F(MissileTest, SemiActiveSteersOnlyWhileTheLauncherTracks) {
  Unit launcher = unit("launcher", Team::ChaGuan, {0, 500, -50});
  Unit target = unit("target", Team::DaFangKuai, {100, 520, 2500});
  Unit other = unit("other", Team::DaFangKuai, {0, 500, -2500});  // behind the missile
  EasyRadar* radar = track(launcher, target.health);
  Missile* m = launch({.kind = K::semi_activeRadar, .launcher = launcher.health, .target = target.health,
                       .tune = [](Missile& x) { x.movespeed = 50; }});
  begin();
  // Guidance starts after the missile's own wait time; the extra steps let it produce angles
  // before they are sampled.
  seconds(m->guideWaitTime + 3 * kStep);
  ASSERT_TRUE(m->guide);
  const Vec3 held = m->angles;
  EXPECT_GT(held.y, 0);  // target to the right

  radar->radarTrackTargetInfo = {};
  steps(1);
  EXPECT_FALSE(m->guide);
  EXPECT_EQ(m->angles.y, held.y);  // nothing guided: the angles stay, no turn is commanded
  EXPECT_FLOAT_EQ(m->outputAngles.y, 0);

  track(launcher, target.health);
  steps(1);
  EXPECT_TRUE(m->guide);

  // The seeker test follows the launcher's new track; the steering stays on the own target.
  track(launcher, other.health);
  // The tracked unit is now far behind the missile, outside the seeker's angle, so guidance stops
  // although the missile's own target is still ahead.
  steps(1);
  EXPECT_FALSE(m->guide);
  // Moved 800 m ahead of the missile, the tracked unit passes the seeker test again, yet
  // traceTarget must still be the target given at launch.
  place(other, m->transform().position() + Vec3{0, 0, 800});
  steps(1);
  EXPECT_TRUE(m->guide);
  EXPECT_EQ(m->traceTarget.get(), target.entity);
  EXPECT_GT(m->angles.y, 0);

  scene().destroy(launcher.entity);
  steps(2);
  EXPECT_FALSE(m->guide);
}

// The target starts about 17.5 degrees off the nose and 2100 m away, crossing at 150 m/s. It
// reaches the launch line after 4 s, so 8 s leaves room for the hit.
TEST_F(MissileTest, ProportionalNavigationBringsAKinematicWeaponOntoACrossingTarget) {
  Unit launcher = unit("launcher", Team::ChaGuan, {0, 500, -50});
  Unit target = unit("target", Team::DaFangKuai, {-600, 700, 2000}, 1000);
  target.entity->getComponent<ab::Rigidbody>()->setVelocity({150, 0, 0});
  Missile* m = launch({.kind = K::TvGuide, .launcher = launcher.health, .target = target.health, .fuseRadius = 10,
                       .tune = [](Missile& x) {
                         x.movespeed = 600;
                         x.max_lockdis = 6000;
                         x.seekerMaxAngle = 60;
                       }});
  begin();
  seconds(8);
  EXPECT_TRUE(m->explode);
  EXPECT_LT(target.health->hp, 1000);
}

TEST_F(MissileTest, FlightNotesTellHowCloseItCameAndWhyTheSeekerLetGo) {
  // A kinematic weapon flying straight past a target 40 m to its side at 300 m/s: the notes give
  // the closest approach between two steps 6 m apart, and the loss of the target off the cone.
  Unit launcher = unit("launcher", Team::ChaGuan, {0, 500, -50});
  Unit target = unit("target", Team::DaFangKuai, {40, 500, 1000});
  Missile* m = launch({.kind = K::TvGuide, .launcher = launcher.health, .target = target.health,
                       .tune = [](Missile& x) {
                         x.K = 0;  // no turn: it flies its launch line
                         x.seekerMaxAngle = 30;
                       }});
  // Set while the launch record is taken in, before a step has run.
  EXPECT_TRUE(m->notes.launchedWithTarget);
  begin();
  seconds(5);
  EXPECT_NEAR(m->notes.closestApproach, 40, 0.5f);
  // With a 30 degree cone the target is lost about 69 m before the closest point (40 / tan 30).
  // The angle keeps growing after that, so the lock is not regained and the count stays at one.
  EXPECT_EQ(m->notes.lockLosses, 1);
  EXPECT_STREQ(m->notes.firstLoss, "boresight");
  EXPECT_GT(m->notes.guidedSteps, 0);
  EXPECT_LT(m->notes.guidedSteps, m->notes.steps);
  EXPECT_FALSE(m->notes.decoyed);

  // Out of range is its own reason.
  Unit far = unit("far", Team::DaFangKuai, {0, 800, 500});
  // Launched facing away from a target 500 m behind it, this one opens the distance at 300 m/s and
  // passes 700 m after some 0.7 s. The 180 degree seeker angle keeps boresight from being the
  // reason.
  Missile* slow = launch({.kind = K::TvGuide, .position = {0, 800, 0}, .euler = {0, 180, 0}, .launcher = launcher.health,
                          .target = far.health, .tune = [](Missile& x) {
                            x.K = 0;
                            x.seekerMaxAngle = 180;
                            x.max_lockdis = 700;
                          }});
  seconds(2);
  EXPECT_EQ(slow->notes.lockLosses, 1);
  EXPECT_STREQ(slow->notes.firstLoss, "range");
}

// A flying missile with a flight model, 100 m above its cruise height and 5000 m from a ship. The
// wait time is zero, so guidance acts from the first step.
struct CruiseTest : MissileTest {
  Unit target;
  Missile* m = nullptr;
  EFM* fm = nullptr;
  void SetUp() override {
    MissileTest::SetUp();
    target = unit("ship", Team::DaFangKuai, {0, 5, 5000});
    m = launch({.body = Body::Flying, .kind = K::TvGuide, .position = {0, 300, 0}, .target = target.health,
                .tune = [](Missile& x) {
                  x.cruiseAltitude = 200;
                  x.max_lockdis = 6000;
                  x.guideWaitTime = 0;
                  x.seekerMaxAngle = 90;
                }});
    fm = m->getComponent<EFM>();
    begin();
  }
  // Cruise pitch input for a height error: 10 × (−error) / |(look-ahead, −error)|.
  static float cruisePitch(float error) {
    const float ahead = missile_rules::cruiseLookAhead(std::fabs(error));
    // Above the cruise height the input is negative. An error of 100 gives -1000 / 1005 = -0.995;
    // an error of 300 gives about -3.9, which the flight model cuts to -1.
    return 10 * -error / std::sqrt(ahead * ahead + error * error);
  }
};

TEST_F(CruiseTest, HoldsItsHeightFarOutAndNavigatesInsideTenPercentOfLockRange) {
  // The flight model bounds its inputs to ±1, so a steep cruise command reads as -1.
  struct Row {
    float altitude;
    float pitch;
  } rows[] = {{300, cruisePitch(100)}, {500, std::max(-1.0f, cruisePitch(300))}};
  for (const Row& r : rows) {
    m->transform().setPosition({0, r.altitude, 0});
    m->transform().setEulerAngles({});
    // A single step after resetting position and attitude, so the input read belongs to this
    // height and not to the previous row's flight.
    steps(1);
    EXPECT_TRUE(m->guide);
    EXPECT_NEAR(fm->inputRotate.x, r.pitch, 0.02f) << r.altitude;
    EXPECT_NEAR(fm->inputRotate.y, 0, 1e-3f);
  }
  // About 540 m from the target (under 10 % of 6000): the command is the navigation's.
  m->transform().setPosition({0, 300, 5000 - 450});
  m->transform().setEulerAngles({});
  steps(2);
  // Close in, the input is the commanded turn rate as a share of the model's rotateSpeed, with the
  // sign reversed: 20 against a speed of 40 gives -0.5.
  EXPECT_NEAR(fm->inputRotate.x, -m->outputAngles.x / fm->rotateSpeed, 1e-5f);
  EXPECT_LT(std::fabs(fm->inputRotate.x), 1.0001f);
}

TEST_F(MissileTest, GroundControlSetsTargetAndCruiseHeightOfInterceptorsOnly) {
  Unit target = unit("target", Team::DaFangKuai, {0, 4321.7f, 9000});
  Missile* gci = launch({.kind = K::groundContorlInterception});
  Missile* ir = launch({.kind = K::allAspect_Infrared});
  gci->GCIGetTarget(target.entity);
  ir->GCIGetTarget(target.entity);
  EXPECT_EQ(gci->target.get(), target.entity);
  EXPECT_EQ(gci->traceTarget.get(), target.entity);
  // The height is cut to whole metres, not rounded: 4321.7 becomes 4321.
  EXPECT_EQ(gci->cruiseAltitude, 4321);
  // The same call on an infrared missile must change nothing, so its target stays empty and its
  // cruise height zero.
  EXPECT_FALSE(ir->target);
  EXPECT_EQ(ir->cruiseAltitude, 0);
}

}  // namespace
