#pragma once
// Team colours of aircraft, and the fixed colours of glass, metal and tyres.
#include "engine/math/vec.hpp"
#include "game/core/qen_psp_enums.hpp"

struct AircraftPaint {
  ab::Color base;
  ab::Color trim;
  ab::Color glass = ab::Color::hex(0x2B4A5E);
  ab::Color metal = ab::Color::hex(0x3A3A3C);
  ab::Color gear = ab::Color::hex(0xBDBDB8);
  ab::Color tyre = ab::Color::hex(0x232323);
  ab::Color intake = ab::Color::hex(0x1C1E20);
};

inline constexpr ab::Color kChaGuanBase = ab::Color::hex(0x4E7D6A);     // jade
inline constexpr ab::Color kChaGuanTrim = ab::Color::hex(0xC9D8B6);     // tea green
inline constexpr ab::Color kDaFangKuaiBase = ab::Color::hex(0xB07A4F);  // sand and brick
inline constexpr ab::Color kDaFangKuaiTrim = ab::Color::hex(0xE8D3B0);  // pale sand
inline constexpr ab::Color kNeutralBase = ab::Color::hex(0x9DA3A6);
inline constexpr ab::Color kNeutralTrim = ab::Color::hex(0xE0E2E3);

AircraftPaint teamPaint(QenPSP::Team team);
