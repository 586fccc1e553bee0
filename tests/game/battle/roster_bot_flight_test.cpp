// Every catalogue aircraft flies one sortie from its side's runway on the battle map with its own
// controller: the bot pilot's take-off state rolls it from where a ground start stands it and
// climbs it out along the circuit; the controller's sight steering then carries it east over the
// sea for the low dash at full throttle, up to 12 km for the high one, through a roll and a hard
// turn at 3 km, and fires every round of each secondary set, of the primary weapon and of the gun;
// back beyond the circuit's last entry, the bot pilot's landing state flies it down to the runway,
// where it touches down without bouncing and brakes to taxi speed before waypoint 0; there it is
// rearmed and rolls again. Simulated time is cheap here: the whole roster takes seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "battle_map_fixture.hpp"
#include "engine/app/content_startup.hpp"
#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/battle/aircraft_seat.hpp"
#include "game/battle/airfield.hpp"
#include "game/battle/battle_map.hpp"
#include "game/battle/vehicle_tablet_config.hpp"
#include "game/combat/missile.hpp"
#include "game/combat/unit_health.hpp"
#include "game/combat/vehicle_identity.hpp"
#include "game/flight/flight_figures.hpp"
#include "game/flight/nfm.hpp"
#include "game/game_content.hpp"
#include "game/pilot/bot_controls.hpp"

using namespace battle;
using State = bot_controls::State;
using QenPSP::LoadingSecoWeaponType;
using QenPSP::SelectWeapon;

namespace {

constexpr float kStepsPerSecond = 50;
constexpr float kSpeedTolerance = 0.03f;  // of the hangar's top speeds
constexpr float kRateTolerance = 1.03f;   // over the hangar's rate limits
// Of the pitch-rate limit a hard turn at 0.65 of the top speed reaches at least, and of the roll
// limit a full roll: the controller may not leave most of either unused.
constexpr float kMinUsedShare = 0.45f, kMinRollShare = 0.8f;
constexpr float kSeaRunX = 27000;         // m east: the dash runs over open sea from here on
constexpr float kSeaClearance = 60;       // m: the most the sea's surface may rise under the dash
constexpr float kTransitHeight = 1800;    // m, over the hills on the way to the sea
constexpr float kAimAhead = 5000;         // m ahead of the aircraft the sight is put
constexpr float kMaxClimb = 15, kMaxDescent = 10;  // deg of the line to the aim point
constexpr float kHeightTrimGain = 0.0003f;  // m of aim per m of height error and step
constexpr float kMaxHeightTrim = 500;      // m
constexpr float kHeightTrimBand = 300;     // m
constexpr float kSettleSeconds = 20;      // a top speed holds to 0.3 % over this long
constexpr float kMinRunSeconds = 90, kMaxRunSeconds = 360;
constexpr float kWaypointReach = 150;     // m: a landed bot parks this close to waypoint 0
constexpr float kTakeoffReach = 125;      // m: the take-off ends this close to its exit point
constexpr float kCircuitEntry = 12000;    // m beyond the circuit's last entry where the landing begins
// m/s: the landing state throttles toward 10 m/s on the runway and brakes while above it; a roll
// that comes into waypoint 0's reach no faster than this was braked there, not stopped by the rearm
constexpr float kTaxiSpeed = 13;
constexpr float kMaxBounce = 5;           // m: a touchdown stays down, it does not hop back into the air

std::shared_ptr<const ab::Content> shipped() {
  static std::shared_ptr<const ab::Content> content = [] {
    ab::ContentStartup startup;
    startup.registerMore = registerGameContent;
    startup.finish = finishGameContent;
    return std::shared_ptr<const ab::Content>(ab::loadContent(ab::findContentDir(), startup));
  }();
  return content;
}

float horizontal(const ab::Vec3& a, const ab::Vec3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

struct Sortie {
  // take-off
  float liftOffAlong = -1;  // m along the runway from the ground start
  bool climbedOut = false;
  bool gearUpAfter = false;
  // the controller's flight
  TopSpeed low, high;
  float turnRate = 0, turnLoad = 0, rollRate = 0;
  // per secondary set; the primary weapon is reloaded with each
  int primaryLaunched[3] = {}, primaryCarried[3] = {};
  int secondaryLaunched[3] = {}, secondaryCarried[3] = {};
  bool gunEmptied = false;
  // landing
  bool landed = false, parked = false, rearmedAndRolling = false;
  bool reachedFinal = false;      // flying to the touchdown point (entry 1) or beyond it
  float touchdownAlong = -1e9f;   // m along the runway from waypoint 0 where the wheels first met the ground
  bool rollingOnGround = false;   // on its wheels as it reached waypoint 0
  float speedAtWaypoint0 = -1;    // m/s
  float climbOutHeight = 0;       // m above the field as the take-off ended
  float parkDistance = -1;  // m from waypoint 0
  float touchdownSpeed = -1;      // m/s
  float bounceHeight = 0;         // m it rose above its touchdown height afterwards
  float taxiAlong = -1e9f;        // m along the runway from waypoint 0 where the roll fell to taxi speed
  float arrivalSpeed = -1;        // m/s as it came within reach of waypoint 0 on its wheels
  float takeoffSeconds = -1;      // from the ground start to the take-off's exit point
  bool alive = true;
  std::string failure;      // where the sortie stopped short
};

class Pilot {
 public:
  Pilot(ab::Engine& engine, ab::Entity& jet)
      : engine_(engine), jet_(jet), pilot_(*jet.getComponent<bot_controls>()), nfm_(*jet.getComponent<NFM>()),
        health_(*jet.getComponent<boom_f>()) {}

  bot_controls& pilot() { return pilot_; }
  NFM& nfm() { return nfm_; }
  bool alive() const { return health_.vehicle_state == QenPSP::VehicleState::Alive; }
  ab::Vec3 position() const { return jet_.transform().position(); }
  float speed() const { return nfm_.rig->velocity().length(); }

  void step() { engine_.step(); }

  // Steps the bot pilot until `done` or `seconds` run out; false when it did not get there.
  template <class Done>
  bool botUntil(float seconds, Done done) {
    pilot_.holdCommands = false;
    for (int i = 0; i < int(seconds * kStepsPerSecond) && alive(); ++i) {
      step();
      if (done()) return true;
    }
    return false;
  }

  // One step of the controller's sight steering toward a point `kAimAhead` along the horizontal
  // `heading`, on a line toward `height` no steeper than the climb and descent limits.
  void hold(const ab::Vec3& heading, float height, float throttle, float maxClimb = kMaxClimb) {
    pilot_.holdCommands = true;
    const ab::Vec3 p = position();
    const float rise = std::clamp(height - p.y, -kAimAhead * std::tan(kMaxDescent * ab::kDeg2Rad),
                                  kAimAhead * std::tan(maxClimb * ab::kDeg2Rad));
    // The sight's steering leaves the height a little off; a slow integral on the aim takes it out.
    if (height != heldHeight_) heightTrim_ = 0;
    heldHeight_ = height;
    if (std::fabs(height - p.y) < kHeightTrimBand)  // only once there: a climb or a descent winds nothing up
      heightTrim_ = std::clamp(heightTrim_ + (height - p.y) * kHeightTrimGain, -kMaxHeightTrim, kMaxHeightTrim);
    ab::Vec3 aim = p + heading * kAimAhead;
    aim.y = p.y + rise + heightTrim_;
    // The sight points the nose: raise the aim by the angle of attack so that the path goes there.
    const ab::Vec3 v = nfm_.rig->velocity();
    const float aoa = std::atan2(-dot(v, jet_.transform().up()), std::max(dot(v, jet_.transform().forward()), 1.0f));
    aim.y += kAimAhead * std::tan(std::clamp(aoa, 0.0f, 0.3f));
    nfm_.inputRotate = pilot_.SightFlightControl(aim, false);
    nfm_.inputThrottle = throttle;
    nfm_.inputFlap = 0;
    nfm_.inputGear = false;
    step();
  }

  // Flies toward the horizontal point `to` at `height` until within `reach`; false on time-out.
  bool flyTo(const ab::Vec3& to, float height, float reach, float throttle, float seconds) {
    for (int i = 0; i < int(seconds * kStepsPerSecond) && alive(); ++i) {
      if (horizontal(position(), to) < reach) return true;
      ab::Vec3 d = to - position();
      d.y = 0;
      hold(d.normalized(), height, throttle);
    }
    return false;
  }

  // Full throttle along `heading` at `height`, until the speed has settled; the top speed.
  TopSpeed topSpeed(const ab::Vec3& heading, float height) {
    const int settle = int(kSettleSeconds * kStepsPerSecond);
    std::vector<float> speeds;
    for (int i = 0; i < int(kMaxRunSeconds * kStepsPerSecond) && alive(); ++i) {
      hold(heading, height, 1);
      speeds.push_back(speed());
      const size_t n = speeds.size();
      if (n > size_t(kMinRunSeconds * kStepsPerSecond) && std::fabs(speeds[n - 1] - speeds[n - 1 - settle]) < 0.003f * speeds[n - 1] &&
          std::fabs(position().y - height) < 50)
        return {speed(), nfm_.machNumber(), true};
    }
    return {speed(), nfm_.machNumber(), false};
  }

  // A hard turn toward the aim point `angle` degrees off the nose, for `seconds`: the best rate at
  // which the wing turns the flight path (gravity's share left out) and the load there.
  void hardTurn(float angle, float seconds, float& rate, float& load) {
    pilot_.holdCommands = true;
    const ab::Vec3 f = jet_.transform().forward();
    ab::Vec3 flat{f.x, 0, f.z};
    flat = flat.normalized();
    const ab::Vec3 side{flat.z, 0, -flat.x};
    const float a = angle * ab::kDeg2Rad;
    const ab::Vec3 aimDir = flat * std::cos(a) + side * std::sin(a);
    const float height = position().y;
    ab::Vec3 before = nfm_.rig->velocity();
    for (int i = 0; i < int(seconds * kStepsPerSecond) && alive(); ++i) {
      ab::Vec3 aim = position() + aimDir * kAimAhead;
      aim.y = height;
      nfm_.inputRotate = pilot_.SightFlightControl(aim, false);
      nfm_.inputThrottle = 1;
      step();
      const ab::Vec3 v = nfm_.rig->velocity();
      const ab::Vec3 mean = (v + before) * 0.5f;
      const float s = mean.length();
      const ab::Vec3 accel = (v - before) * kStepsPerSecond - ab::Vec3{0, -9.81f, 0};
      before = v;
      if (s < 1 || i < 5) continue;
      const ab::Vec3 along = mean * (1 / s);
      const float r = (accel - along * dot(accel, along)).length() / s * ab::kRad2Deg;
      if (r > rate) {
        rate = r;
        load = nfm_.gForce.y;
      }
    }
  }

  // The controller steering at a point straight off the right wing: the peak roll rate.
  float hardRoll(float seconds) {
    pilot_.holdCommands = true;
    const ab::Vec3 wing = jet_.transform().right();
    const ab::Vec3 at = position() + ab::Vec3{wing.x, 0, wing.z}.normalized() * kAimAhead;
    float best = 0;
    for (int i = 0; i < int(seconds * kStepsPerSecond) && alive(); ++i) {
      nfm_.inputRotate = pilot_.SightFlightControl(at, false);
      nfm_.inputThrottle = 1;
      step();
      const ab::Vec3 forward = jet_.transform().forward();
      best = std::max(best, std::fabs(dot(nfm_.rig->angularVelocity(), forward)) * ab::kRad2Deg);
    }
    return best;
  }

  // Launches the selected weapon once a cool-down allows, while level along `heading`, until
  // none is left: the count of missiles that came out.
  int launchAll(SelectWeapon which, const ab::Vec3& heading, float height) {
    pilot_.SwitchWeapon(which);
    std::set<const Missile*> launched;
    const int& left = which == SelectWeapon::primaryWeapon ? pilot_.residuePrimWeapons : pilot_.residueSecoWeapons;
    for (int i = 0; i < int(60 * kStepsPerSecond) && left > 0 && alive(); ++i) {
      const int before = left;
      pilot_.LaunchMissile(1);
      if (const Missile* m = pilot_.guideMissile.get(); m && left < before) launched.insert(m);
      hold(heading, height, 0.8f);
    }
    return int(launched.size());
  }

 private:
  ab::Engine& engine_;
  ab::Entity& jet_;
  bot_controls& pilot_;
  NFM& nfm_;
  boom_f& health_;
  float heldHeight_ = 0, heightTrim_ = 0;  // m
};

Sortie fly(ab::Engine& engine, const ab::Template& aircraft, const Airfield& field) {
  Sortie out;
  const ab::Transform& start = field.landingWaypoints[0]->transform();
  const ab::Vec3 origin = start.position(), along = start.forward();
  // Placed as a ground start places it: at waypoint 0, on its gear, flaps down, rolling to take off.
  ab::Entity* jet = engine.scene().instantiate(aircraft, origin, start.rotation());
  AircraftSeat seat(*jet);
  seat.setAirfield(const_cast<Airfield*>(&field));
  seat.setIsPlayer(false);
  jet->transform().setPosition(origin + ab::Vec3{0, seat.gearHeight(), 0});
  seat.beginTakeoff();
  if (NFM* fm = jet->getComponent<NFM>()) {
    fm->inputFlap = 1;
    fm->inputGear = true;
    fm->realInputGear = 1;
    fm->realInputFlap = 1;
  }
  Pilot p(engine, *jet);
  const float seaLevelTop = p.nfm().maxLevelFlightSpeed.x;
  auto finish = [&](const char* failure) {
    out.failure = failure;
    out.alive = p.alive();
    engine.scene().destroy(jet);
    engine.step();
    return out;
  };

  // The bot pilot's take-off: roll, rotate, climb out along the circuit to its exit point.
  const int64_t takeoffStart = engine.time().fixedStepCount;
  out.climbedOut = p.botUntil(240, [&] {
    const ab::Vec3 at = p.position();
    if (out.liftOffAlong < 0 && p.nfm().fmState == NFM::FlightModelState::OnAir && at.y - origin.y > 2)
      out.liftOffAlong = dot(at - origin, along);
    return p.pilot().action == State::State_Idle;
  });
  if (!out.climbedOut) return finish("take-off");
  out.takeoffSeconds = float(engine.time().fixedStepCount - takeoffStart) / kStepsPerSecond;
  out.climbOutHeight = p.position().y - origin.y;
  p.botUntil(1, [] { return false; });
  out.gearUpAfter = !p.nfm().inputGear;

  // East over the hills, down to the sea, and the low dash.
  const ab::Vec3 east{1, 0, 0}, west{-1, 0, 0};
  const ab::Vec3 seaEntry{kSeaRunX, 0, p.position().z};
  if (!p.flyTo(seaEntry, kTransitHeight, 1000, 0.9f, 400)) return finish("transit to the sea");
  out.low = p.topSpeed(east, flight_figures::kSeaLevelAltitude);
  // Back west, up to 12 km and the high dash.
  for (int i = 0; i < int(400 * kStepsPerSecond) && p.alive() && p.position().y < flight_figures::kHighAltitude - 100; ++i) {
    // Climb steeper as the speed allows it, never slower than the cruise.
    const float climb = std::clamp((p.speed() - 0.5f * seaLevelTop) / (0.25f * seaLevelTop), 0.0f, 1.0f) * kMaxClimb;
    ab::Vec3 f = jet->transform().forward();
    f.y = 0;
    const ab::Vec3 heading = (f.normalized() * 0.2f + west * 0.8f).normalized();
    p.hold(heading, flight_figures::kHighAltitude, 1, climb);
  }
  if (p.position().y < flight_figures::kHighAltitude - 200) return finish("climb to 12 km");
  out.high = p.topSpeed(west, flight_figures::kHighAltitude);

  // Down to 3000 m at cruise: a roll, then a hard turn at full throttle.
  const ab::Vec3 home = field.entity().transform().position();
  for (int i = 0; i < int(300 * kStepsPerSecond) && p.alive() && p.position().y > flight_figures::kRollAltitude + 100; ++i)
    p.hold(west, flight_figures::kRollAltitude, p.speed() > 0.6f * seaLevelTop ? 0 : 0.7f);
  for (int i = 0; i < int(60 * kStepsPerSecond) && p.alive(); ++i)
    p.hold(west, flight_figures::kRollAltitude, p.speed() > 0.6f * seaLevelTop ? 0.3f : 1);
  out.rollRate = p.hardRoll(3);
  for (int i = 0; i < int(30 * kStepsPerSecond) && p.alive(); ++i)
    p.hold(west, flight_figures::kRollAltitude, p.speed() > 0.65f * seaLevelTop ? 0.3f : 1);
  p.hardTurn(150, 6, out.turnRate, out.turnLoad);

  // Every round of every secondary set and of the primary weapon, then the gun dry.
  const LoadingSecoWeaponType sets[] = {LoadingSecoWeaponType::CustomToAirWeapon,
                                        LoadingSecoWeaponType::CustomToGroundWeapon,
                                        LoadingSecoWeaponType::CustomUnGuidedWeapon};
  for (int s = 0; s < 3; ++s) {
    p.pilot().loadingSecoWeapon = sets[s];
    p.pilot().Reload();  // as rearming on the ground with another set does
    out.primaryCarried[s] = p.pilot().residuePrimWeapons;
    out.secondaryCarried[s] = p.pilot().residueSecoWeapons;
    ab::Vec3 d = home - p.position();
    d.y = 0;
    out.primaryLaunched[s] = p.launchAll(SelectWeapon::primaryWeapon, d.normalized(), flight_figures::kRollAltitude);
    out.secondaryLaunched[s] = p.launchAll(SelectWeapon::secondWeapon, d.normalized(), flight_figures::kRollAltitude);
  }
  p.pilot().fire = true;
  for (int i = 0; i < int(120 * kStepsPerSecond) && p.alive() && p.pilot().residueBullets > 0; ++i) {
    ab::Vec3 d = home - p.position();
    d.y = 0;
    p.hold(d.normalized(), flight_figures::kRollAltitude, 0.8f);
  }
  p.pilot().fire = false;
  out.gunEmptied = p.pilot().residueBullets == 0;

  // Home with nothing left, into the circuit the way it is laid out: out beyond its last entry on
  // the line from the entry before, turned back toward it; there the bot pilot lands as it does
  // when its stores run out.
  const size_t last = field.landingWaypoints.size() - 1;
  const ab::Vec3 outer = field.landingWaypoints[last]->transform().position();
  ab::Vec3 inward = field.landingWaypoints[last - 1]->transform().position() - outer;
  inward.y = 0;
  inward = inward.normalized();
  const ab::Vec3 entry = outer - inward * kCircuitEntry;
  if (!p.flyTo(entry, flight_figures::kRollAltitude, 1500, 0.9f, 1500)) return finish("flight home");
  if (!p.flyTo(outer, flight_figures::kRollAltitude, kCircuitEntry - 2000, 0.7f, 120)) return finish("circuit entry");
  p.pilot().SwitchAction(State::State_Landing);
  p.pilot().targetWayPoint = int(field.landingWaypoints.size()) - 1;
  float touchdownY = 0;
  out.landed = p.botUntil(900, [&] {
    out.reachedFinal = out.reachedFinal || p.pilot().targetWayPoint <= 1;
    const bool onGround = p.nfm().fmState == NFM::FlightModelState::OnGround;
    if (out.touchdownAlong < -1e8f && onGround) {
      out.touchdownAlong = dot(p.position() - origin, along);
      out.touchdownSpeed = p.speed();
      touchdownY = p.position().y;
    }
    if (out.touchdownAlong > -1e8f) {
      out.bounceHeight = std::max(out.bounceHeight, p.position().y - touchdownY);
      if (out.taxiAlong < -1e8f && onGround && p.speed() < kTaxiSpeed) out.taxiAlong = dot(p.position() - origin, along);
      if (out.arrivalSpeed < 0 && onGround && distance(p.position(), origin) < kWaypointReach) out.arrivalSpeed = p.speed();
    }
    if (p.pilot().action != State::State_IdleOnGround) return false;
    out.rollingOnGround = p.nfm().fmState == NFM::FlightModelState::OnGround;
    out.speedAtWaypoint0 = p.speed();
    return true; });
  if (!out.landed) return finish("landing");
  out.parked = p.botUntil(120, [&] { return p.speed() < 0.5f; });
  out.parkDistance = distance(p.position(), origin);
  // Parked by waypoint 0 the controller rearms it and the bot pilot rolls again.
  out.rearmedAndRolling = p.botUntil(10, [&] { return p.pilot().action == State::State_Takeoff; });
  return finish("");
}

TEST(RosterBotFlight, EveryAircraftTakesOffFliesToItsFiguresFiresEverythingAndLandsWithItsController) {
  ab::log::setStderrLevel(ab::log::Level::Warn);
  auto content = shipped();
  ASSERT_TRUE(content->ok());
  const auto* tablet = content->asset<VehicleTabletConfig>("catalogue/vehicles");
  ASSERT_TRUE(tablet);
  ASSERT_EQ(tablet->aircrafts.size(), 16u);
  const HeightMap& heights = battle_test::shippedHeights();
  ab::Engine engine;
  BuiltMap map = buildBattleMap(engine.scene(), battle_test::shippedMap(), std::make_shared<HeightMap>(heights));
  engine.step();
  for (const ab::TemplateRef& ref : tablet->aircrafts) {
    SCOPED_TRACE(ref.id);
    ASSERT_TRUE(ref.get());
    ab::Entity* probe = engine.scene().instantiate(*ref.get(), {0, 5000, 0}, ab::Quat::identity());
    const bool cha = probe->getComponent<UI>()->team == QenPSP::Team::ChaGuan;
    const NFM& nfm = *probe->getComponent<NFM>();
    const struct {
      ab::Vec2 maxLevelFlightSpeed;
      ab::Vec3 rotateSpeed;
      float maxOverload;
    } authored{nfm.maxLevelFlightSpeed, nfm.rotateSpeed, nfm.maxOverload};
    engine.scene().destroy(probe);
    engine.step();
    const Airfield* field = cha ? map.chaAirfield : map.dfkAirfield;
    ASSERT_TRUE(field);
    // The dash runs east from the sea entry at the exit point's latitude: open water under it.
    const float z = field->landingWaypoints[3]->transform().position().z;
    for (float x = kSeaRunX; x < 40000; x += 500)
      ASSERT_LT(surfaceHeight(heights.sample(x, z)), kSeaClearance) << "land under the dash at x " << x;

    float exitHeight = 0;  // m above waypoint 0
    for (const auto& w : field->landingWaypoints)
      if (w->type == QenPSP::WayPointType::AirfieldTakeoffExitPoint)
        exitHeight = w->transform().position().y - field->landingWaypoints[0]->transform().position().y;
    ASSERT_GT(exitHeight, 0) << "the circuit has a take-off exit point above the runway";

    const Sortie s = fly(engine, *ref.get(), *field);
    // Along the runway from waypoint 0: the threshold the landing crosses and the flat pad before it.
    const AirfieldLayout* layout = nullptr;
    for (const AirfieldLayout& a : battle_test::shippedMap().airfields)
      if (a.name == field->entity().name()) layout = &a;
    ASSERT_TRUE(layout);
    const float threshold = layout->runwayLength - layout->landingWaypoints.front().along;
    const float brakedIn = s.touchdownAlong - s.taxiAlong;  // m from touchdown to taxi speed
    std::printf("landing %-20s take-off %5.1f s, touchdown %5.1f m/s %6.0f m past the threshold, bounce %4.1f m, "
                "taxi speed after %5.0f m, into waypoint 0's reach at %5.1f m/s\n",
                ref.id.c_str(), s.takeoffSeconds, s.touchdownSpeed, threshold - s.touchdownAlong, s.bounceHeight,
                s.taxiAlong > -1e8f ? brakedIn : -1.0f, s.arrivalSpeed);
    EXPECT_TRUE(s.alive) << "lost";
    EXPECT_EQ(s.failure, "") << "the sortie stopped short";
    EXPECT_GT(s.liftOffAlong, 0) << "never left the ground";
    EXPECT_LT(s.liftOffAlong, 1500) << "needs half the runway at most";
    EXPECT_TRUE(s.climbedOut);
    EXPECT_GT(s.climbOutHeight, exitHeight - kTakeoffReach) << "climbed out along the circuit to its exit point";
    EXPECT_TRUE(s.gearUpAfter);
    if (!s.climbedOut) continue;

    EXPECT_TRUE(s.low.settled && s.high.settled) << "still accelerating";
    EXPECT_NEAR(s.low.speed, authored.maxLevelFlightSpeed.x, authored.maxLevelFlightSpeed.x * kSpeedTolerance);
    EXPECT_NEAR(s.high.speed, authored.maxLevelFlightSpeed.y, authored.maxLevelFlightSpeed.y * kSpeedTolerance);
    EXPECT_LE(s.turnRate, authored.rotateSpeed.x * kRateTolerance);
    EXPECT_GT(s.turnRate, authored.rotateSpeed.x * kMinUsedShare) << "the controller leaves most of the turn unused";
    EXPECT_LE(s.turnLoad, authored.maxOverload * 1.1f);
    EXPECT_LE(s.rollRate, authored.rotateSpeed.z * kRateTolerance);
    EXPECT_GT(s.rollRate, authored.rotateSpeed.z * kMinRollShare) << "the controller leaves most of the roll unused";

    for (int set = 0; set < 3; ++set) {
      EXPECT_GT(s.primaryCarried[set], 0) << "set " << set;
      EXPECT_EQ(s.primaryLaunched[set], s.primaryCarried[set]) << "set " << set;
      EXPECT_GT(s.secondaryCarried[set], 0) << "set " << set;
      EXPECT_EQ(s.secondaryLaunched[set], s.secondaryCarried[set]) << "set " << set;
    }
    EXPECT_TRUE(s.gunEmptied);

    EXPECT_TRUE(s.reachedFinal) << "never flew the circuit down to the final";
    EXPECT_TRUE(s.landed) << "never reached waypoint 0";
    EXPECT_TRUE(s.rollingOnGround) << "reached waypoint 0 still flying";
    EXPECT_GT(s.touchdownAlong, 0) << "touched down past waypoint 0";
    EXPECT_LT(s.touchdownAlong, threshold + layout->padOverrun) << "met the ground short of the runway's flat pad";
    EXPECT_LT(s.bounceHeight, kMaxBounce) << "bounced off the runway";
    // The roll-out: idle throttle and wheel brakes take it down to taxi speed on the runway, ahead
    // of waypoint 0, where the rearm would stop it anyway.
    EXPECT_GT(s.taxiAlong, kWaypointReach) << "still rolling fast as it came into waypoint 0's reach";
    EXPECT_GT(s.arrivalSpeed, 0) << "never rolled into waypoint 0's reach";
    EXPECT_LT(s.arrivalSpeed, kTaxiSpeed) << "not braked to taxi speed by waypoint 0";
    EXPECT_TRUE(s.parked) << "never stopped";
    EXPECT_GE(s.parkDistance, 0);
    EXPECT_LT(s.parkDistance, kWaypointReach) << "stopped too far from waypoint 0 to be rearmed";
    EXPECT_TRUE(s.rearmedAndRolling);
  }
}

}  // namespace
