/*
 * Flips the panel's own active flag on a key press; without input or panel nothing happens.
 */
#include "game/fx/panel_key.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/input/input.hpp"

void PanelKey::update() {
  const ab::Input* input = engine().service<ab::Input>();
  ab::Entity* p = panel.get();
  if (input && p && input->getKeyDown(key)) p->setActive(!p->activeSelf());
}
