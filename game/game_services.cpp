/*
 * Connects the settings helpers to an engine, then prepares its store if it has one.
 */
#include "game/game_services.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/core/system_language.hpp"
#include "engine/storage/store.hpp"
#include "game/core/fpp.hpp"
#include "game/core/settings_check.hpp"
#include "game/menus/settings_defaults.hpp"

std::shared_ptr<void> bindGameServices(ab::Engine& engine, uint64_t nameSeed) {
  // Made before UpdateGfxSetting, which gets no engine or store passed in.
  auto binding = std::make_shared<QenPSP::Fpp::Binding>(engine);
  if (ab::Store* store = engine.service<ab::Store>()) {
    // Runs before the defaults are written, so it sees the store as it was found.
    QenPSP::ReportMistypedSettings(*store);
    ab::Random names(nameSeed);
    QenPSP::WriteStartDefaults(*store, names, ab::systemLocale());
    QenPSP::Fpp::UpdateGfxSetting();
  }
  return binding;
}
