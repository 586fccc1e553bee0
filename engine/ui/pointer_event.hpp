#pragma once
// What a widget's pointer handlers receive, and what a handler bound to a pointer event gets
// as its argument (std::any holding a PointerEvent).
#include "engine/math/vec.hpp"

namespace ab {

inline constexpr int kMousePointerId = -1;  // touches use their finger id

enum class PointerEventKind : uint8_t { Enter, Exit, Down, Up, Click, BeginDrag, Drag, EndDrag, Drop };

struct PointerEvent {
  PointerEventKind kind = PointerEventKind::Down;
  int pointerId = kMousePointerId;
  int button = 0;
  Vec2 position;       // screen px, bottom-left origin
  Vec2 delta;          // px moved this frame
  Vec2 pressPosition;  // where the press began
  bool dragging = false;
};

}  // namespace ab
