#pragma once
// Keyboard keys by a stable enum, with the names content uses ("Space", "W", "LeftShift", "F5", "Alpha1").
#include <cstdint>
#include <optional>
#include <string_view>

namespace ab {

enum class Key : uint16_t {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Minus, Equals, Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash, BackQuote,
  Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "W", "Space", "LeftShift", "F5", "Alpha1" (also "1"). Case-sensitive; nullopt for an unknown name.
std::optional<Key> keyFromName(std::string_view name);
// The canonical name; "None" for Key::None.
std::string_view keyName(Key key);

}  // namespace ab
