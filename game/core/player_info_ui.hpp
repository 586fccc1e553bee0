#pragma once
// One target marker of the HUD, shared by reference.
#include <memory>

#include "engine/core/object.hpp"
#include "game/core/shared_refs.hpp"

namespace QenPSP {

struct PlayerInfoUI {
  ab::Ref<ab::Entity> root;
  ab::Ref<boom_f> player;  // the tracked unit
  ab::Ref<ab::Entity> fullInfoUI;
  ab::Ref<ab::Entity> miniInfoUI;
  ab::Ref<ab::Text> uiName;
  ab::Ref<ab::Text> uiModel;
  ab::Ref<ab::Text> uiDis;

  PlayerInfoUI() = default;
  PlayerInfoUI(const PlayerInfoUI&) = delete;
  PlayerInfoUI& operator=(const PlayerInfoUI&) = delete;
};

using PlayerInfoUIPtr = std::shared_ptr<PlayerInfoUI>;

}  // namespace QenPSP
