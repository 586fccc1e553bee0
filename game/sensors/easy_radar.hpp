#pragma once
// `EasyRadar`: a unit's radar. It sweeps a window of bearing and elevation once per scan cycle
// over the spawn system's live units, lists what it sees (SRC), locks from the small ACM and
// ACQ windows, and holds one unit in single-target track (STT). Ground returns along seven rays
// are sampled as noise for the scope. Semi-active missiles home on radarTrackTargetInfo.
#include <vector>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/math/vec.hpp"
#include "game/sensors/radar_config.hpp"

class boom_f;
namespace ab {
class PhysicsWorld;
}

class EasyRadar : public ab::Component {
 public:
  using RadarMode = RadarConfig::RadarMode;

  struct RadarTargetInfo {
    ab::Vec2 targetAngle;  // (−elevation, −bearing) in the radar's frame, minus the scan's window centre
    ab::Vec3 refPosition;  // the unit in the radar's frame (z ahead)
    float targetDistance = 0;  // filled by the track update only
    ab::Ref<boom_f> targetGameObject;
  };
  struct RadarNoiseInfo {
    ab::Vec2 targetAngle;
    ab::Vec3 refPosition;
  };
  enum class RadarCycleAction : int { Scan = 0, Lock = 1 };

  static constexpr int kNoiseRays = 7;
  static constexpr float kSightSphereRadius = 100;  // m, of the line-of-sight sweep

  ab::AssetRef<RadarConfig> config;
  ab::Ref<boom_f> unitBase;
  int radarSelectScanAngleIndex = 0;
  int radarSelectRadarModeIndex = 0;
  std::vector<RadarTargetInfo> radarScannedTargetInfos;
  std::vector<RadarNoiseInfo> radarNoiseInfos;
  RadarTargetInfo radarTrackTargetInfo;
  RadarMode selectRadarMode = RadarMode::SRC;
  RadarTargetInfo radarTdcTarget;
  int radarTdcTargetSelectIndex = 0;
  float radarScanCycle = 0;
  int radarScanSign = 1;

  // The set in use: the authored asset, or the defaults when none is authored.
  const RadarConfig& cfg() const;
  ab::Vec2 selectScanAngle() const;
  float radarScanCycleTime() const;
  float radarRealMaxDetectionDistance() const;

  void SwitchRadarMode(RadarMode rm);
  void SwitchRadarLockAction();
  void SwitchRadarTdcTarget();
  void SwitchRadarScanAngle();

  // The locked unit, or nullptr.
  boom_f* trackedUnit() const;

  // One scan now, outside the sweep timer (the fixed step calls it when the timer runs out).
  void Scan(ab::Vec2 centre, RadarCycleAction action);
  // Recomputes `info` for its unit; false when the track is lost.
  bool TrackUpdate(RadarTargetInfo& info);
  void SampleNoise();

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  ab::PhysicsWorld* physics() const;
  bool lineOfSight(ab::PhysicsWorld& world, const boom_f& unit, const ab::Vec3& from) const;
  bool seesKind(const boom_f& unit) const;
};
