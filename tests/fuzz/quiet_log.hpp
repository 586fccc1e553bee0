#pragma once
// Fuzz inputs are bad on purpose: the lines they cause would only slow the run.
#include "engine/core/log.hpp"

inline void quietLog() {
  static const bool done = [] {
    ab::log::setStderrLevel(static_cast<ab::log::Level>(static_cast<int>(ab::log::Level::Error) + 1));
    return true;
  }();
  (void)done;
}
