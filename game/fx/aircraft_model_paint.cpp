/*
 * Picks base and trim colours by team, neutral for the rest; the other paints keep the struct's
 * defaults.
 */
#include "game/fx/aircraft_model_paint.hpp"

AircraftPaint teamPaint(QenPSP::Team team) {
  AircraftPaint p;
  switch (team) {
    case QenPSP::Team::ChaGuan: p.base = kChaGuanBase, p.trim = kChaGuanTrim; break;
    case QenPSP::Team::DaFangKuai: p.base = kDaFangKuaiBase, p.trim = kDaFangKuaiTrim; break;
    default: p.base = kNeutralBase, p.trim = kNeutralTrim; break;
  }
  return p;
}
