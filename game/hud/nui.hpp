#pragma once
// `NUI`: the battle's head-up display, on the entity tagged "Score_System". Each frame it reads
// the player's aircraft and the live-unit list and works out the head-up or helmet layout (or
// the reduced one while the camera is on something else), the radar scope, the labels over
// units, the mini map and the radar warning receiver into `picture`, then draws that picture
// into the screen-space overlay after the camera has moved, so markers never lag the view.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_refs.hpp"
#include "engine/core/component.hpp"
#include "engine/core/random.hpp"
#include "engine/math/vec.hpp"
#include "game/hud/flight_readouts.hpp"
#include "game/hud/radar_screen.hpp"
#include "game/hud/unit_labels.hpp"
#include "game/hud/warning_receiver.hpp"

namespace ab {
class Camera;
class Entity;
}  // namespace ab
class bot_controls;
class boom_f;
class EasyRadar;
class HudLayout;
class InfoBar;
class Missile;
class PlayerAim;
class QenAudioControl;

// A marker's screen point (px, bottom-left origin) and whether it shows.
struct HudMarker {
  ab::Vec2 at;
  bool shown = false;
};

struct HudLabel {
  hud::LabelKind kind = hud::LabelKind::None;
  bool rootShown = false;
  ab::Vec2 at;
  std::string name, dis;
  ab::Color color;
};

struct HudMapDot {
  ab::Vec2 at;  // map units, before the map's rotation
  ab::Color color{0, 0, 0, 0};
  bool shown = false;
};

// Everything the HUD shows this frame.
struct HudPicture {
  bool flight = false;   // nui_ui: head-up or helmet layout
  bool reduced = false;  // sui_ui
  bool helmet = false;
  hud::FlightReadouts readouts;
  float blackout = 0;  // alpha of the dark overlay
  std::string damage, gunpod, flares;
  bool primaryPanel = false, secondaryPanel = false;
  std::string primaryName, primaryCount, secondaryName, secondaryCount;
  std::string selectedName, selectedCount, gunAmmo;
  bool radarTexts = false;
  std::string radarTargetDis, radarTargetVc;
  ab::Vec2 horizonAt;  // px
  float horizonRoll = 0, horizonPitch = 0;  // deg
  HudMarker velocityVector, dir, sight, bomb, focusTarget, irTrack, aimPosition, trackTarget, boresight;
  std::string trackLockState;  // "Shoot" or empty
  bool irLockStateShown = false;
  // Reduced layout.
  std::string sAngleOfAttack, sTrueSpeed, sMach, sGForce, sAlt;
  // Targets.
  std::vector<HudLabel> labels;
  std::vector<HudMapDot> mapDots;
  float mapRotation = 0;  // deg, the aircraft's heading
  bool rwrBase = false;
  std::vector<hud::WirePosition> wires;
  bool wiresShown = false;
  bool rwrLight = false;
  float rwrVolume = 0;
  bool scope = false;
};

class NUI : public ab::Component {
 public:
  static constexpr std::string_view kLoopCycleCall = "LoopCycle";
  static constexpr std::string_view kUpdatePlayerInfoMessage = "UpdatePlayerInfo";
  static constexpr float kLoopCycleSeconds = 0.5f;
  static constexpr float kSeekerOffsetLimit = 30.0f;  // deg
  static constexpr float kBoresightDistance = 10000;  // m
  static constexpr float kMarkerDistance = 1000;      // m along the gun line and the flight path
  static constexpr float kBlackoutAlpha = 0.85f;
  static constexpr float kIrTrackFollowRate = 15;     // 1/s

  ab::AssetRef<HudLayout> layout;
  ab::Ref<ab::Camera> camera;
  ab::Ref<PlayerAim> conteolSystem;
  ab::Ref<EasyRadar> radar_player;
  ab::Ref<bot_controls> bcn_player;
  ab::Ref<boom_f> bom_player;
  ab::Ref<InfoBar> inf_bar;
  ab::Ref<Missile> pweapon;
  ab::Ref<Missile> sweapon;
  ab::Ref<QenAudioControl> rwrWarningAudio;
  RadarScreen radarUi;
  bool solwLoopCycle = false;

  HudPicture picture;

  NUI();

  void LoopCycle();
  void UpdatePlayerInfo(ab::Entity* aircraft);
  std::string WeaponState(int count, int kind) const;

  // The whole frame update (the GUI pass runs it before drawing).
  void FrameUpdate();
  // Parts of the frame update, in the order it runs them.
  void CreationObjectSign();
  void NewUI();
  void SUI();
  void RWRUI();
  void MiniMap_UpdateTargets();
  void MiniMap();
  void HudInfo_UpdateTargets();
  void HudInfo();

  // The scope's size in its own units (its width is `scopeUnits`).
  ab::Vec2 scopeUnitsSize() const;

 protected:
  void start() override;
  void onGUI() override;

 private:
  void bindWeapons();
  // Every letter the battle's texts and pilots' names can show, into the interface's font at
  // the start rather than a stalled frame at a time when each first shows.
  void requireBattleGlyphs() const;
  void draw() const;
  const HudLayout& look() const;
  ab::Vec2 project(const ab::Vec3& world) const;
  ab::Entity* followed() const;
  bool focusOnPlayer() const;
  ab::Vec3 sightForward() const;
  QenPSP::Team playerTeam() const;
  ab::Color sideColor(QenPSP::Team team) const;
  std::vector<ab::Ref<boom_f>>* units() const;
  void markers(const Missile* selected, int remaining);

  ab::Random random_;
  bool framesDrawn_ = false;  // looked up at the start
  ab::Vec3 irTrackAt_;  // screen point with depth, eased toward the target while locked
};
