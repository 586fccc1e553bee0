/*
 * Switches an entity on or off at start by comparing the stored quality level with its threshold.
 */
#include "game/fx/qen_gfx_manager.hpp"

#include "engine/core/entity.hpp"
#include "engine/storage/store.hpp"
#include "game/core/fpp.hpp"
#include "game/core/settings_keys.hpp"

void QenGfxManager::start() {
  if (!activeObject) return;
  const ab::Store* s = QenPSP::Fpp::store();
  // Without a store the level counts as 0.
  const int level = s ? s->getInt(QenPSP::keys::kQualityLevel) : 0;
  activeObject->setActive(shownAt(level, aciveConditionGfxLevel));
}
