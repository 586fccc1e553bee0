/*
 * Ties the C++ fields of the flight model to the names used in authored content, so that the
 * loader can fill the aircraft, pressure, airfoil and field types from data. Registration has to
 * run before loading and sets types, names and limits on single values. The check runs on loaded
 * content and covers what such a limit cannot express: airfoil angles that only make sense
 * relative to each other. FlightProbe::load hands both functions to the content startup.
 */
#include "game/flight/flight_content.hpp"

#include "engine/content/content.hpp"
#include "engine/content/registry.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "game/flight/airfoil_config.hpp"
#include "game/flight/efm_content.hpp"
#include "game/flight/flat_field.hpp"
#include "game/flight/nfm.hpp"
#include "game/flight/pressure_config.hpp"

void registerFlightContent(ab::ContentRegistry& r) {
  using S = NFM::FlightModelState;
  using T = NFM::TrimMode;
  // The strings are what content has to write for trimState and fmState below. Renaming a string
  // breaks content that uses it, while renaming only the enumerator does not.
  r.enumeration<S>("NFM.FlightModelState", {{"OnGround", S::OnGround}, {"OnAir", S::OnAir}, {"Destory", S::Destory}});
  r.enumeration<T>("NFM.TrimMode", {{"nonTrim", T::nonTrim}, {"onlyPitchTrim", T::onlyPitchTrim}, {"fullTrim", T::fullTrim}});

  r.asset<PressureConfig>("PressureConfig").field("pressureCurve", &PressureConfig::pressureCurve);

  r.asset<AirfoilConfig>("AirfoilConfig")
      .field("airfoilBeforeStallMaxAngleOfAttack", &AirfoilConfig::airfoilBeforeStallMaxAngleOfAttack)
      .field("airfoilAfterStallMinClAngleOfAttack", &AirfoilConfig::airfoilAfterStallMinClAngleOfAttack)
      .field("airfoilAfterStallMaxClAngleOfAttack", &AirfoilConfig::airfoilAfterStallMaxClAngleOfAttack)
      .field("airfoilClBeforeStall", &AirfoilConfig::airfoilClBeforeStall)
      .field("airfoilRefVl", &AirfoilConfig::airfoilRefVl)
      .field("airfoilClAfterStall", &AirfoilConfig::airfoilClAfterStall)
      .field("airfoilMaxClAfterStall", &AirfoilConfig::airfoilMaxClAfterStall)
      .field("airfoilMaxCd", &AirfoilConfig::airfoilMaxCd)
      .field("airfoilMaxCdBeforeStall", &AirfoilConfig::airfoilMaxCdBeforeStall)
      .field("airfoilZeroCd", &AirfoilConfig::airfoilZeroCd)
      .field("airfoilSupersonicCd", &AirfoilConfig::airfoilSupersonicCd);

  // Only the grid is limited: size must be greater than 0 and at most kMaxSize, cellSize at least
  // kMinCellSize. The runway values are taken as authored.
  r.asset<FlatField>("FlatField")
      .field("size", &FlatField::size, ab::FieldLimits::above(0).upTo(FlatField::kMaxSize))
      .field("cellSize", &FlatField::cellSize, ab::FieldLimits::atLeast(FlatField::kMinCellSize))
      .field("groundHeight", &FlatField::groundHeight)
      .field("runwayLength", &FlatField::runwayLength)
      .field("runwayWidth", &FlatField::runwayWidth)
      .field("runwayStart", &FlatField::runwayStart)
      .field("runwayHeading", &FlatField::runwayHeading);

  // The id must stay equal to FlightProbe::kFieldId, under which the probe looks the field up.
  r.requireAsset<FlatField>("maps/flat_field", "the flight probes fly over it");

  // Values authored for levelFlightDrag and maxLevelFlightZeroDragSpeed do not last, because
  // NFM::start() recomputes both. The input and state fields are only starting values.
  r.component<NFM>("NFM")
      .field("rig", &NFM::rig)
      .field("landingGears", &NFM::landingGears, ab::FieldLimits::nonEmpty())
      .field("pc", &NFM::pc)
      .field("maxLevelFlightSpeed", &NFM::maxLevelFlightSpeed)
      .field("maxLevelFlightZeroDragSpeed", &NFM::maxLevelFlightZeroDragSpeed)
      .field("levelFlightDrag", &NFM::levelFlightDrag)
      .field("rotateSpeed", &NFM::rotateSpeed)
      .field("maxOverload", &NFM::maxOverload)
      .field("aligningRate", &NFM::aligningRate)
      .field("wingArea", &NFM::wingArea, ab::FieldLimits::above(0))
      .field("wingClzAngle", &NFM::wingClzAngle)
      .field("aspectRatio", &NFM::aspectRatio)
      .field("aspectRatioWhenMaxSweepBack", &NFM::aspectRatioWhenMaxSweepBack)
      .field("e", &NFM::e)
      .field("flapLimitSpeed", &NFM::flapLimitSpeed)
      .field("airfoil", &NFM::airfoil)
      .field("respondSpeed", &NFM::respondSpeed)
      .field("rudderInertance", &NFM::rudderInertance)
      .field("rudderLimitSpeed", &NFM::rudderLimitSpeed)
      .field("thrust", &NFM::thrust, ab::FieldLimits::above(0))
      .field("baseWeight", &NFM::baseWeight)
      .field("inputRotate", &NFM::inputRotate)
      .field("inputThrottle", &NFM::inputThrottle)
      .field("inputFlap", &NFM::inputFlap)
      .field("inputGear", &NFM::inputGear)
      .field("hasVariableSweepBackWing", &NFM::hasVariableSweepBackWing)
      .field("wingSweepBack", &NFM::wingSweepBack)
      .field("trimState", &NFM::trimState)
      .field("fmState", &NFM::fmState);
  registerEfmContent(r);
}

void checkFlightContent(ab::Content& content) {
  for (const auto& [id, foil] : content.assetsOf<AirfoilConfig>()) {
    // The location belongs to the whole asset, so the field name is appended to point at the exact
    // entry: a problem in airfoilMaxCd is reported at the asset's path plus
    // "/fields/airfoilMaxCd".
    const auto [file, path] = content.assetLocation(id);
    for (const AirfoilConfig::Problem& p : foil->AngleProblems())
      content.addProblem({file, path + "/fields/" + p.field, p.message + " (airfoil \"" + id + "\")"});
  }
}
