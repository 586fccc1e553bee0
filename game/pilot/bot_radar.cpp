// The bot's radar handling: designate and lock the target, or take one the radar has found.
#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "game/combat/unit_health.hpp"
#include "game/pilot/bot_pilot.hpp"
#include "game/sensors/easy_radar.hpp"

namespace bot_pilot {

namespace {
constexpr float kRadarCycle = 1.5f;       // s between handlings
constexpr float kCloseCombatRange = 10000;  // m
constexpr float kCloseCombatAim = 10;     // deg

using RadarMode = EasyRadar::RadarMode;

// Clears the track along with the mode, because handleRadar stops early once the tracked object is
// the target and LaunchMissile takes its radar-guided candidate from the same record.
void backToSearch(EasyRadar& radar) {
  radar.selectRadarMode = RadarMode::SRC;
  radar.radarTrackTargetInfo = {};
}
}  // namespace

void handleRadar(bot_controls& bot, const Engagement& picture, float dt) {
  const boom_f* health = bot.damageSystem.get();
  EasyRadar* radar = health ? health->radar.get() : nullptr;
  if (!radar) return;
  // The test comes before the addition, so the call that passes the limit still returns. With dt
  // 0.5 four calls raise the timer from 0 to 2.0 and the fifth does the handling.
  if (bot.aiRadarControlCycle <= kRadarCycle) {
    bot.aiRadarControlCycle += dt;
    return;
  }
  bot.aiRadarControlCycle = 0;
  const boom_f* target = bot.target.get();
  if (!target) {
    if (radar->selectRadarMode == RadarMode::STT) {
      backToSearch(*radar);
      return;
    }
    // There is no break, so when several scanned objects carry the tag the last one in the list
    // becomes the target.
    for (const EasyRadar::RadarTargetInfo& info : radar->radarScannedTargetInfos) {
      boom_f* found = info.targetGameObject.get();
      if (!found || !found->entity().compareTag(bot.primTargetTag)) continue;
      bot.target = found;
      ab::log::debug(bot.entity().name() + ":指定视距外目标:" + found->entity().name());
    }
    return;
  }
  if (radar->radarTrackTargetInfo.targetGameObject.get() == target) return;
  // A lock on something else is only dropped here; going for the target waits for a later cycle.
  if (radar->selectRadarMode == RadarMode::STT) {
    backToSearch(*radar);
  } else if (picture.range < kCloseCombatRange && picture.aimError < kCloseCombatAim) {
    // Without an ACM mode nothing happens at this range, since the ACQ branch below is not
    // reached.
    if (bot.aiRadarConfig.hasAcmMode) radar->selectRadarMode = RadarMode::ACM;
  } else if (radar->selectRadarMode != RadarMode::ACQ && bot.aiRadarConfig.hasAcqMode) {
    if (radar->radarTdcTarget.targetGameObject.get() == target && !radar->radarScannedTargetInfos.empty())
      radar->SwitchRadarLockAction();
    else
      radar->SwitchRadarTdcTarget();
  }
}

}  // namespace bot_pilot
