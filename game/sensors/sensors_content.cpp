/*
 * Describes the radar's types to the content registry, so that data files can author a radar set,
 * put a radar on a unit and link it to the unit's health component. The enumerations come first,
 * then the asset and the components whose fields use them. The strings are the names that content
 * is written with, so changing one breaks the files that use it.
 */
#include "game/sensors/sensors_content.hpp"

#include "engine/content/registry.hpp"
#include "game/combat/unit_health.hpp"
#include "game/sensors/easy_radar.hpp"
#include "game/sensors/radar_config.hpp"

void registerSensorsContent(ab::ContentRegistry& r) {
  using M = RadarConfig::RadarMode;
  using D = RadarConfig::RadarDetectionType;
  using F = RadarConfig::RadarFilterMode;
  // The names are listed by hand: a mode added to the enum stays unknown to content until it is
  // added here as well.
  r.enumeration<M>("RadarConfig.RadarMode",
                   {{"SRC", M::SRC}, {"TWS", M::TWS}, {"ACM", M::ACM}, {"ACQ", M::ACQ}, {"STT", M::STT}, {"NON", M::NON}});
  r.enumeration<D>("RadarConfig.RadarDetectionType", {{"ToAir", D::ToAir}, {"ToGround", D::ToGround}});
  r.enumeration<F>("RadarConfig.RadarFilterMode", {{"Pulse", F::Pulse}, {"PD", F::PD}});

  // Each member of RadarConfig has its entry here, and a new member needs one before content can
  // set it.
  r.asset<RadarConfig>("RadarConfig")
      .field("model", &RadarConfig::model)
      .field("maxDetectionDistance", &RadarConfig::maxDetectionDistance)
      .field("modes", &RadarConfig::modes)
      .field("radarDetectionType", &RadarConfig::radarDetectionType)
      .field("modeWhenLock", &RadarConfig::modeWhenLock)
      .field("scanSpeed", &RadarConfig::scanSpeed)
      .field("scanModeAngles", &RadarConfig::scanModeAngles)
      .field("maxScanModeTarget", &RadarConfig::maxScanModeTarget)
      .field("acmModeAngle", &RadarConfig::acmModeAngle)
      .field("acqModeAngle", &RadarConfig::acqModeAngle)
      .field("maxAngle", &RadarConfig::maxAngle)
      .field("physicsScanLayer", &RadarConfig::physicsScanLayer);

  // selectRadarMode is state, declared so scenarios can read it.
  r.component<EasyRadar>("EasyRadar")
      .field("config", &EasyRadar::config)
      .field("radarSelectScanAngleIndex", &EasyRadar::radarSelectScanAngleIndex)
      .field("selectRadarMode", &EasyRadar::selectRadarMode);
  // The unit's radar, on the health component the rest of the game asks.
  r.component<boom_f>("boom_f").field("radar", &boom_f::radar);
}
